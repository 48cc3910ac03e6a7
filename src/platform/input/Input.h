// Input.h — keys, the pointer and the fingers on a touch screen as game code reads them: held,
// pressed this frame, released this frame. The desktop front end and the script driver feed
// it. The phone's back key is Escape, on the desktop as in scripts ("Back" names it too).
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

enum class KeyCode {
  None,
  Escape,
  Return,
  Space,
  Backspace,
  Tab,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  LeftShift,
  LeftControl,
  Mouse0,
  Mouse1,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

// A finger on the screen, in the pointer's units. Its id stays with it from the frame it
// touches down in to the frame it lifts in.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetMouseButton(int button) {
    return GetKey(button == 0 ? KeyCode::Mouse0 : KeyCode::Mouse1);
  }
  static bool GetMouseButtonDown(int button) {
    return GetKeyDown(button == 0 ? KeyCode::Mouse0 : KeyCode::Mouse1);
  }
  static bool GetMouseButtonUp(int button) {
    return GetKeyUp(button == 0 ? KeyCode::Mouse0 : KeyCode::Mouse1);
  }
  static Vector3 mousePosition();  // pixels from the bottom left, z = 0
  // The fingers on the screen this frame, a lifted one for the frame it lifts in; none while
  // blocked. The first finger down while no other is works the pointer and Mouse0 as well,
  // so that a tap acts as a click and a drag as a mouse drag.
  static const std::vector<Touch>& touches();
  static std::optional<int> pointerFinger();  // that finger, while it is down

  // Feeding.
  static void SetKey(KeyCode key, bool down);
  static void SetPointer(Vector2 position);
  // Began, Moved or Ended; false (and nothing changes) for a finger that is already down, or
  // not down, or for Stationary, which only the passing of a frame gives.
  static bool SetTouch(int fingerId, TouchPhase phase, Vector2 position);
  static void SetBlocked(bool blocked);  // a full-screen ad covers the game
  static void EndFrame();                // presses and releases last one frame
  static void Reset();

  // "Escape" (or "Back"), "Alpha3", "UpArrow"
  static std::optional<KeyCode> Parse(std::string_view name);
  static std::string_view Name(KeyCode key);
};
