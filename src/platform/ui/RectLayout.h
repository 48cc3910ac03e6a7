// RectLayout.h — where an object's widgets sit on screen: an anchor point in the parent's
// rectangle (0..1 each way), an offset from it in pixels and a size in pixels. One per
// object, shared by the widgets on it; the desktop front end draws from it and clicks by
// position test against it.
#pragma once
#include "platform/runtime/Component.h"

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;  // pixels from the bottom left
  bool Contains(Vector2 point) const;
};

class RectLayout : public Component {
public:
  static constexpr Vector2 kScreenSize{1280, 720};  // the reference screen layouts are made for

  Vector2 anchor{0.5f, 0.5f};  // point of the parent's rectangle the offset starts from
  Vector2 offset;              // centre's distance from the anchor, pixels
  Vector2 size{100, 100};      // pixels

  // The rectangle on the reference screen, through the layouts of the parents.
  ScreenRect screenRect() const;

  static void Describe(TypeBuilder<RectLayout>& t) {
    t.Field<&RectLayout::anchor>("anchor")
        .Field<&RectLayout::offset>("offset")
        .Field<&RectLayout::size>("size");
  }
};
