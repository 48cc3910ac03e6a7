// Input.h — keys and the pointer as game code reads them: held, pressed this frame, released
// this frame. The desktop front end and the script driver feed it. The phone's back key is
// Escape, on the desktop as in scripts ("Back" names it too).
#pragma once
#include <optional>
#include <string_view>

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

  // Feeding.
  static void SetKey(KeyCode key, bool down);
  static void SetPointer(Vector2 position);
  static void SetBlocked(bool blocked);  // a full-screen ad covers the game
  static void EndFrame();                // presses and releases last one frame
  static void Reset();

  // "Escape" (or "Back"), "Alpha3", "UpArrow"
  static std::optional<KeyCode> Parse(std::string_view name);
  static std::string_view Name(KeyCode key);
};
