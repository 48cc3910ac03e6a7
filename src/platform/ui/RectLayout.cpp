/*
 * Maps the window to layout pixels and places rectangles in them. FitWindow and KeepClear maintain
 * the static screen and safe area shared by all layouts; screenRect reads them on each call, so a
 * change shows at the next query.
 */
#include "platform/ui/RectLayout.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

bool ScreenRect::Contains(Vector2 p) const {
  return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
}

void RectLayout::FitWindow(float width, float height) {
  if (width <= 0 || height <= 0) return;
  window_ = {width, height};
  const SafeInsets& m = insets_;
  // The floor of a quarter keeps the scale above zero when margins accepted for one window meet a
  // smaller one.
  float safeWidth = std::max(width - m.left - m.right, width / 4);
  float safeHeight = std::max(height - m.top - m.bottom, height / 4);
  // The tighter axis sets the scale: a 2400 x 1080 window with a left margin of 120 gives min(2280
  // / 1280, 1080 / 720) = 1.5, so a 1600 x 720 screen whose safe part starts at x = 80.
  float scale = std::min(safeWidth / kScreenSize.x, safeHeight / kScreenSize.y);
  screen_ = {width / scale, height / scale};
  safe_ = {m.left / scale, m.bottom / scale, safeWidth / scale, safeHeight / scale};
}

bool RectLayout::KeepClear(SafeInsets m) {
  // Phrased as a negated test so that NaN margins are refused too.
  if (!(m.left >= 0 && m.top >= 0 && m.right >= 0 && m.bottom >= 0)) return false;
  if (window_.x > 0 && (window_.x - m.left - m.right < window_.x / 4 ||
                        window_.y - m.top - m.bottom < window_.y / 4))
    return false;
  insets_ = m;
  if (window_.x > 0) FitWindow(window_.x, window_.y);
  return true;
}

ScreenRect RectLayout::screenRect() const {
  ScreenRect parentRect = wholeScreen ? ScreenRect{0, 0, screen_.x, screen_.y} : safe_;
  // Parents without a layout are stepped over; the nearest one with a layout resolves its own
  // parents by recursion.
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
