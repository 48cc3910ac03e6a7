#include "platform/ui/RectLayout.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

bool ScreenRect::Contains(Vector2 p) const {
  return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
}

ScreenRect RectLayout::screenRect() const {
  ScreenRect parentRect{0, 0, kScreenSize.x, kScreenSize.y};
  for (Transform* p = transform()->parent(); p; p = p->parent()) {
    if (auto* layout = p->gameObject()->GetComponent<RectLayout>()) {
      parentRect = layout->screenRect();
      break;
    }
  }
  float cx = parentRect.x + parentRect.width * anchor.x + offset.x;
  float cy = parentRect.y + parentRect.height * anchor.y + offset.y;
  return {cx - size.x / 2, cy - size.y / 2, size.x, size.y};
}
