/*
 * Turns a mouse press that starts inside a rectangle, and its end, into one down and one up call.
 */
#include "menus/TouchArea.h"

#include "platform/input/Input.h"
#include "platform/ui/RectLayout.h"

void TouchArea::Update() {
  Vector3 p = Input::mousePosition();
  if (!pressed_ && Input::GetMouseButtonDown(0) && Contains({p.x, p.y})) {
    pressed_ = true;
    onPointerDown.Invoke();
  } else if (pressed_ && !Input::GetMouseButton(0)) {
    Release();
  }
}

bool TouchArea::Contains(Vector2 point) const {
  const RectLayout* layout = GetComponent<RectLayout>();
  return !layout || layout->screenRect().Contains(point);
}

void TouchArea::Release() {
  if (!pressed_) return;
  // Cleared before the call, so a handler that disables the area causes no second one.
  pressed_ = false;
  onPointerUp.Invoke();
}
