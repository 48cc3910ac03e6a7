/*
 * Keeps the state of keys, pointer and fingers that game code polls. Feeders call SetKey,
 * SetPointer and SetTouch; SetTouch passes the first finger on to the other two, so it also reads
 * as mouse input. Presses and releases are kept beside the held state until EndFrame, which
 * InputFrames calls at the end of a frame, clears them. The state is shared by the whole program,
 * and blocking hides it from key and touch readers without erasing it.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/runtime/EnumNames.h"
#include "platform/runtime/Runtime.h"

namespace {
constexpr size_t kKeys = size_t(KeyCode::Count);
std::array<bool, kKeys> held{}, pressed{}, released{};
Vector2 pointer;
bool blocked = false;
std::vector<Touch> fingers;
std::optional<int> pointerFingerId;
const std::vector<Touch> kNoFingers;

// Listed in the order of KeyCode, since a name's place is its value; a new key needs its name at
// the same place.
constexpr EnumNames<KeyCode, kKeys> kNames{
    {"None",   "Escape", "Return",  "Space",     "Backspace", "Tab",         "Alpha0",
     "Alpha1", "Alpha2", "Alpha3",  "Alpha4",    "Alpha5",    "Alpha6",      "Alpha7",
     "Alpha8", "Alpha9", "UpArrow", "DownArrow", "LeftArrow", "RightArrow",  "A",
     "B",      "C",      "D",       "E",         "F",         "G",           "H",
     "I",      "J",      "K",       "L",         "M",         "N",           "O",
     "P",      "Q",      "R",       "S",         "T",         "U",           "V",
     "W",      "X",      "Y",       "Z",         "LeftShift", "LeftControl", "Mouse0",
     "Mouse1"}};

// Forgets presses at the very end of every frame.
class InputFrames : public FrameSystem {
public:
  void EndOfFrame() override { Input::EndFrame(); }
  void Clear() override { Input::Reset(); }
};

void EnsureRegistered() {
  Runtime::Get().Part<InputFrames>();
}
}  // namespace

bool Input::GetKey(KeyCode key) {
  return !blocked && held[size_t(key)];
}
bool Input::GetKeyDown(KeyCode key) {
  return !blocked && pressed[size_t(key)];
}
bool Input::GetKeyUp(KeyCode key) {
  return !blocked && released[size_t(key)];
}
Vector3 Input::mousePosition() {
  return {pointer.x, pointer.y, 0};
}

void Input::SetKey(KeyCode key, bool down) {
  EnsureRegistered();
  size_t k = size_t(key);
  // A repeated state is ignored, so a key that repeats while held gives one press. Down and up
  // within one frame set both marks, though the key then reads as not held.
  if (held[k] == down) return;
  held[k] = down;
  (down ? pressed : released)[k] = true;
}

void Input::SetPointer(Vector2 position) {
  pointer = position;
}

const std::vector<Touch>& Input::touches() {
  return blocked ? kNoFingers : fingers;
}

std::optional<int> Input::pointerFinger() {
  return pointerFingerId;
}

bool Input::SetTouch(int fingerId, TouchPhase phase, Vector2 position) {
  EnsureRegistered();
  // An ended finger stays listed until the frame ends, so it is passed over; its id can touch down
  // again in the same frame.
  auto finger = std::find_if(fingers.begin(), fingers.end(), [&](const Touch& t) {
    return t.fingerId == fingerId && t.phase != TouchPhase::Ended;
  });
  bool down = finger != fingers.end();
  if (phase == TouchPhase::Stationary || (phase == TouchPhase::Began) == down) return false;
  if (phase == TouchPhase::Began) {
    fingers.push_back({fingerId, position, TouchPhase::Began});
    if (!pointerFingerId) {
      pointerFingerId = fingerId;
      SetPointer(position);
      SetKey(KeyCode::Mouse0, true);
    }
    return true;
  }
  finger->position = position;
  // A finger that touched down this frame still reads as just down when it moves.
  if (phase == TouchPhase::Ended || finger->phase != TouchPhase::Began) finger->phase = phase;
  if (pointerFingerId == fingerId) {
    SetPointer(position);
    if (phase == TouchPhase::Ended) {
      SetKey(KeyCode::Mouse0, false);
      pointerFingerId.reset();
    }
  }
  return true;
}
void Input::SetBlocked(bool b) {
  blocked = b;
}

void Input::EndFrame() {
  pressed.fill(false);
  released.fill(false);
  // Lifted fingers go before the rest become Stationary, or they would stay listed as if still
  // down.
  std::erase_if(fingers, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : fingers) t.phase = TouchPhase::Stationary;
}

void Input::Reset() {
  held.fill(false);
  EndFrame();
  pointer = {};
  blocked = false;
  fingers.clear();
  pointerFingerId.reset();
}

std::optional<KeyCode> Input::Parse(std::string_view name) {
  if (name == "Back") return KeyCode::Escape;
  std::optional<KeyCode> key = kNames.Parse(name);
  // None has a name but is no key, so it parses as nothing.
  return key == KeyCode::None ? std::nullopt : key;
}

std::string_view Input::Name(KeyCode key) {
  return kNames.Name(key);
}
