/*
 * Keeps a group's opacity within 0..1, so 1.5 is stored as 1.
 */
#include "platform/ui/CanvasGroup.h"

void CanvasGroup::setAlpha(float a) {
  alpha_ = Mathf::Clamp01(a);
}
