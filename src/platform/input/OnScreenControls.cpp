/*
 * Turns fingers and mouse presses on a panel's buttons into held driving controls. Update follows
 * fingers first and turns to the mouse when there are none; Hold and Release then set the flag and
 * the button's colour. Enabled panels enter the shared list shown_, which Held and Axis read, so
 * code that asks needs no panel of its own. Disabling a panel releases its controls and takes it
 * off the list.
 */
#include "platform/input/OnScreenControls.h"

#include <algorithm>
#include <string_view>

#include "platform/input/Input.h"
#include "platform/runtime/EnumNames.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"

namespace {
// In DriveControl order; ButtonOf also looks the panel's children up by these names.
constexpr EnumNames<DriveControl, OnScreenControls::kControls> kNames{
    {"Left", "Right", "Throttle", "Brake", "Up", "Down", "Handbrake"}};
}

ValueType Codec<DriveControl>::Make() {
  return EnumValueType<kNames>("control");
}

void OnScreenControls::Hold(DriveControl control) {
  const size_t i = size_t(control);
  held_[i] = true;
  GameObject* button = ButtonOf(control);
  Image* image = button ? button->GetComponent<Image>() : nullptr;
  // The saved colour marks a tinted button: a second Hold must not save pressedColor as the idle
  // colour.
  if (!image || idle_[i]) return;
  idle_[i] = image->color;
  image->color = pressedColor;
}

void OnScreenControls::Release(DriveControl control) {
  const size_t i = size_t(control);
  held_[i] = false;
  // A release by a script also ends the mouse's claim, so the mouse letting go later does not
  // release again.
  if (pointerHeld_ == control) pointerHeld_.reset();
  GameObject* button = ButtonOf(control);
  if (Image* image = button ? button->GetComponent<Image>() : nullptr; image && idle_[i])
    image->color = *idle_[i];
  idle_[i].reset();
}

bool OnScreenControls::Held(DriveControl control) {
  std::erase_if(shown_, [](const ObjectRef<OnScreenControls>& p) { return !p; });
  return std::any_of(shown_.begin(), shown_.end(), [&](const ObjectRef<OnScreenControls>& p) {
    return p->held_[size_t(control)];
  });
}

float OnScreenControls::Axis(DriveControl plus, DriveControl minus) {
  // Both held gives 1 - 1 = 0.
  return float(Held(plus)) - float(Held(minus));
}

void OnScreenControls::OnEnable() {
  shown_.push_back(this);
}

void OnScreenControls::Update() {
  FollowFingers();
  // The first finger works the pointer too: it counts once, as a finger.
  if (Input::pointerFinger() || !Input::touches().empty()) return;
  // Mouse0 reads as up while input is blocked, so blocking also ends a mouse hold.
  if (pointerHeld_ && !Input::GetMouseButton(0)) Release(*pointerHeld_);
  if (pointerHeld_ || !Input::GetMouseButtonDown(0)) return;
  Vector3 p = Input::mousePosition();
  if (auto control = ControlAt({p.x, p.y})) {
    Hold(*control);
    pointerHeld_ = control;
  }
}

void OnScreenControls::FollowFingers() {
  for (const Touch& t : Input::touches()) {
    if (t.phase == TouchPhase::Began) {
      if (auto control = ControlAt(t.position)) {
        Hold(*control);
        fingerHeld_[t.fingerId] = *control;
      }
    } else if (auto it = fingerHeld_.find(t.fingerId);
               it != fingerHeld_.end() && t.phase == TouchPhase::Ended) {
      // Copied because erasing the entry ends the reference into it.
      DriveControl control = it->second;
      fingerHeld_.erase(it);
      // Two fingers on one button: it stays held until both have lifted.
      if (std::none_of(fingerHeld_.begin(), fingerHeld_.end(),
                       [&](const auto& f) { return f.second == control; }))
        Release(control);
    }
  }
}

std::optional<DriveControl> OnScreenControls::ControlAt(Vector2 point) const {
  // Where buttons overlap, the earlier control in the enum wins.
  for (size_t i = 0; i < kControls; ++i)
    if (Hit(DriveControl(i), point)) return DriveControl(i);
  return std::nullopt;
}

void OnScreenControls::OnDisable() {
  for (size_t i = 0; i < kControls; ++i) Release(DriveControl(i));
  // Fingers still down are forgotten, so their later lift releases nothing if the panel returns
  // meanwhile.
  fingerHeld_.clear();
  std::erase_if(shown_,
                [this](const ObjectRef<OnScreenControls>& p) { return !p || p.get() == this; });
}

std::string OnScreenControls::held() const {
  std::string names;
  for (size_t i = 0; i < kControls; ++i)
    if (held_[i]) names += (names.empty() ? "" : " ") + std::string(kNames.names[i]);
  return names;
}

GameObject* OnScreenControls::ButtonOf(DriveControl control) const {
  Transform* button = transform()->Find(kNames.Name(control));
  return button ? button->gameObject() : nullptr;
}

bool OnScreenControls::Hit(DriveControl control, Vector2 point) const {
  GameObject* button = ButtonOf(control);
  const RectLayout* area =
      button && button->activeInHierarchy() ? button->GetComponent<RectLayout>() : nullptr;
  return area && area->screenRect().Contains(point);
}
