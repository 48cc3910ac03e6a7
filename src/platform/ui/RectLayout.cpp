#include "platform/ui/RectLayout.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

bool ScreenRect::Contains(Vector2 p) const {
  return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
}

void RectLayout::FitWindow(float width, float height) {
  if (width <= 0 || height <= 0) return;
  float scale = std::min(width / kScreenSize.x, height / kScreenSize.y);
  screen_ = {width / scale, height / scale};
}

ScreenRect RectLayout::screenRect() const {
  ScreenRect parentRect{0, 0, screen_.x, screen_.y};
  for (Transform* p = transform()->parent(); p; p = p->parent()) {
    if (auto* layout = p->gameObject()->GetComponent<RectLayout>()) {
      parentRect = layout->screenRect();
      break;
    }
  }
  float width = size.x + parentRect.width * stretch.x;
  float height = size.y + parentRect.height * stretch.y;
  float cx = parentRect.x + parentRect.width * anchor.x + offset.x;
  float cy = parentRect.y + parentRect.height * anchor.y + offset.y;
  return {cx - width / 2, cy - height / 2, width, height};
}
