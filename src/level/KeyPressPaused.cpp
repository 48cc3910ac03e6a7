/*
 * Polls four configurable keys every frame and sets the global time scale from them; names that do
 * not parse are logged at start.
 */
#include "level/KeyPressPaused.h"

#include "platform/input/Input.h"
#include "platform/runtime/Log.h"

namespace {
bool WentDown(const std::string& key) {
  auto code = Input::Parse(key);
  // An unknown name yields no code and counts as not pressed.
  return code && Input::GetKeyDown(*code);
}
}  // namespace

void KeyPressPaused::Start() {
  for (const std::string* key : {&motionSlow0, &motionSlow1, &motionMedium, &motionFast})
    if (!Input::Parse(*key)) Debug::LogError(Label() + ": no key named '" + *key + "'");
}

void KeyPressPaused::Update() {
  // The first match wins.
  if (WentDown(motionSlow0)) {
    Time::timeScale = 0;
  } else if (WentDown(motionSlow1)) {
    Time::timeScale = 0.05f;
  } else if (WentDown(motionMedium)) {
    Time::timeScale = 0.3f;
  } else if (WentDown(motionFast)) {
    Time::timeScale = 1;
  }
}
