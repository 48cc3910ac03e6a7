// KeyMap.h — the desktop's keys as the game names them. Escape, and the back key of
// devices that have one, are the game's back key.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/input/Input.h"

class KeyMap {
public:
  static std::optional<KeyCode> FromSdl(int32_t sdlKey);  // an SDL_Keycode
};
