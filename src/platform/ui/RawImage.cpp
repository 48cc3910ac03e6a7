/*
 * Shows a run-time texture by owning it in made_ and pointing the drawn reference at it.
 */
#include "platform/ui/RawImage.h"

void RawImage::SetTexture(std::shared_ptr<Texture> made) {
  made_ = std::move(made);
  texture = made_.get();
}
