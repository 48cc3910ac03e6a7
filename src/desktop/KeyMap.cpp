/*
 * Translates SDL keycodes into the game's KeyCode through two range checks and a switch, keeping
 * no state. A key without a counterpart gives std::nullopt, so callers must test the result.
 */
#include "desktop/KeyMap.h"

#include <SDL.h>

std::optional<KeyCode> KeyMap::FromSdl(int32_t key) {
  // Relies on KeyCode numbering its digits without gaps, as SDL does: SDLK_3 is 3 past SDLK_0,
  // giving Alpha0 + 3.
  if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    default:
      return std::nullopt;
  }
}
