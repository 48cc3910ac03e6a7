// OnScreenControls.h — a panel of driving controls on the screen: steer left and right,
// throttle, brake, handbrake, fly up and down. Its children named after the controls ("Left",
// "Right", "Throttle", "Brake", "Up", "Down", "Handbrake") are the buttons: a press that starts on
// a shown one holds that control until the press ends, wherever the pointer is then, and its image
// shows the pressed colour meanwhile. On a touch screen each finger is such a press, several at
// once (steer with one thumb, throttle with the other). The vehicles read the controls of every
// shown panel together with their keys.
#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"

enum class DriveControl { Left, Right, Throttle, Brake, Up, Down, Handbrake };

// Scene files and scripts name the controls as the buttons are named: "Left", "Throttle", ...
template <>
struct Codec<DriveControl> {
  static ValueType Make();
};

class OnScreenControls : public Behaviour {
public:
  static constexpr size_t kControls = 7;

  Color pressedColor{0.95f, 0.72f, 0.15f, 0.7f};  // a held button's image

  // Holds a control as its button does, until released; for other controls and scripts.
  void Hold(DriveControl control);
  void Release(DriveControl control);

  // Whether a shown panel holds the control.
  static bool Held(DriveControl control);
  // 1 while `plus` is held and `minus` is not, −1 the other way round, else 0.
  static float Axis(DriveControl plus, DriveControl minus);

  static void Describe(TypeBuilder<OnScreenControls>& t) {
    t.Field<&OnScreenControls::pressedColor>("pressedColor")
        .Property<&OnScreenControls::held>("held")
        .Method<&OnScreenControls::Hold>("Hold")
        .Method<&OnScreenControls::Release>("Release");
  }

protected:
  void OnEnable() override;
  void Update() override;
  // A hidden panel lets go, so that no control stays held with nothing on screen.
  void OnDisable() override;

private:
  std::string held() const;  // the held controls' names, space-separated, in the order above
  GameObject* ButtonOf(DriveControl control) const;     // nullptr: the panel has none
  bool Hit(DriveControl control, Vector2 point) const;  // on its button, which is shown
  std::optional<DriveControl> ControlAt(Vector2 point) const;
  void FollowFingers();

  std::array<bool, kControls> held_{};
  std::array<std::optional<Color>, kControls> idle_;  // held buttons' own image colours
  std::optional<DriveControl> pointerHeld_;           // what the press in progress holds
  std::map<int, DriveControl> fingerHeld_;            // what each finger down holds
  static inline std::vector<ObjectRef<OnScreenControls>> shown_;
};
