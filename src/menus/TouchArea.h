// TouchArea.h — a screen area that reports a press that starts on it and that press's
// release: the pad the showroom is dragged on. Without a layout it covers the whole screen.
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/CallList.h"

class TouchArea : public Behaviour {
public:
  CallList onPointerDown;  // a press started inside the area
  CallList onPointerUp;    // that press ended, wherever the pointer is now

  static void Describe(TypeBuilder<TouchArea>& t) {
    t.Field<&TouchArea::onPointerDown>("onPointerDown")
        .Field<&TouchArea::onPointerUp>("onPointerUp")
        .Property<&TouchArea::pressed>("pressed");
  }

protected:
  void Update() override;
  // A hidden pad lets go, so that nothing goes on following the pointer.
  void OnDisable() override { Release(); }

private:
  bool pressed() const { return pressed_; }
  bool Contains(Vector2 point) const;
  void Release();

  bool pressed_ = false;
};
