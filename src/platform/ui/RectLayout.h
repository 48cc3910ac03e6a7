// RectLayout.h — where an object's widgets sit on screen: an anchor point in the parent's
// rectangle (0..1 each way), an offset from it in pixels and a size in pixels, to which a
// share of the parent's size may be added (a background as wide and high as the screen, a
// strip of controls as wide as the screen). One per object, shared by the widgets on it; the
// desktop front end draws from it and clicks by position test against it.
//
// Layouts are made for a 1280 x 720 reference screen. A window of another shape keeps that
// scale along its shorter side and widens the screen along the other, so that what is
// anchored to an edge stays at that edge and nothing is squeezed: a 19.5:9 phone gets a
// screen 1560 wide, a 4:3 tablet one 960 high.
//
// A phone may keep margins of its window clear (a notch, rounded corners): the layouts then
// fit the safe part of the window, the reference scale kept along its shorter side, and only
// the 3D view and the layouts asked to cover the whole screen (a menu's tint, a fade) reach
// into the margins.
#pragma once
#include "platform/runtime/Component.h"

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;  // pixels from the bottom left
  bool Contains(Vector2 point) const;
};

// Margins along the window's edges that controls keep clear of, in the window's units.
struct SafeInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
};

class RectLayout : public Component {
public:
  static constexpr Vector2 kScreenSize{1280, 720};  // the reference screen layouts are made for

  Vector2 anchor{0.5f, 0.5f};  // point of the parent's rectangle the offset starts from
  Vector2 offset;              // centre's distance from the anchor, pixels
  Vector2 size{100, 100};      // pixels
  Vector2 stretch;             // share of the parent's width and height added to the size
  bool wholeScreen = false;    // without a parent layout: placed on the whole screen, margins
                               // and all, instead of its safe part

  // The rectangle on the screen, through the layouts of the parents.
  ScreenRect screenRect() const;

  // The screen in layout pixels: the reference screen, widened to the window's shape.
  static Vector2 ScreenSize() { return screen_; }
  // The part of the screen the layouts fit, in layout pixels: all of it without margins.
  static ScreenRect SafeRect() { return safe_; }
  // The window's size in its own units; headless runs keep the reference screen.
  static void FitWindow(float width, float height);
  // The margins to keep clear from now on, in the window's units (fitted at the next
  // FitWindow); false, keeping those before, when they leave less than a quarter of the
  // window each way or one is negative.
  static bool KeepClear(SafeInsets insets);

  static void Describe(TypeBuilder<RectLayout>& t) {
    t.Field<&RectLayout::anchor>("anchor")
        .Field<&RectLayout::offset>("offset")
        .Field<&RectLayout::size>("size")
        .Field<&RectLayout::stretch>("stretch")
        .Field<&RectLayout::wholeScreen>("wholeScreen");
  }

private:
  static inline Vector2 screen_ = kScreenSize;
  static inline ScreenRect safe_{0, 0, kScreenSize.x, kScreenSize.y};
  static inline SafeInsets insets_;
  static inline Vector2 window_;  // the last window fitted, 0 before the first
};
