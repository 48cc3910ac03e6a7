/*
 * Limits the fill to 0..1, so callers may pass an overshooting ratio.
 */
#include "platform/ui/Image.h"

void Image::setFillAmount(float f) {
  fillAmount_ = Mathf::Clamp01(f);
}
