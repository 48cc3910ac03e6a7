#include "platform/vehicles/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/media/AudioOutput.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/vehicles/CarPhysicsController.h"
#include "platform/vehicles/HelicopterController.h"
#include "platform/vehicles/MotorbikeController.h"

namespace {
constexpr float kIdle = 0.35f;  // loudness standing still with no throttle, of `volume`
}  // namespace

float EngineSound::Throttle() const {
  bool driven = false;
  if (auto* car = GetComponent<CarPhysicsController>()) driven = !car->aiControl;
  if (auto* bike = GetComponent<MotorbikeController>()) driven = bike->activeControl;
  if (auto* heli = GetComponent<HelicopterController>()) driven = heli->activeControl;
  if (!driven) return 0;
  bool held = Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W) ||
              OnScreenControls::Held(DriveControl::Throttle) ||
              OnScreenControls::Held(DriveControl::Up);
  return held ? 1.0f : 0.0f;
}

void EngineSound::Update() {
  float speed = 0, top = 1;
  if (auto* car = GetComponent<CarPhysicsController>()) {
    speed = car->currentSpeed;
    top = car->maxSpeed;
  } else if (auto* bike = GetComponent<MotorbikeController>()) {
    speed = bike->speed;
    top = bike->forwardSpeedLimit;
  }
  float throttle = Throttle();
  float target = kind == "rotor" ? 0.6f + 0.4f * throttle
                                 : std::clamp(std::abs(speed) / std::max(top, 0.1f), 0.0f, 1.0f);
  // The note follows the revs quickly but not at once, as an engine does.
  pitch +=
      (std::min(1.0f, target + 0.12f * throttle) - pitch) * std::min(1.0f, Time::deltaTime * 6);
  bool muted =
      Time::timeScale == 0 || (!muteKey.empty() && KeyValueStore::Instance().GetInt(muteKey) != 0);
  loudness = muted ? 0 : volume * (kIdle + (1 - kIdle) * std::max(throttle, pitch));
  // Sideways speed from the frame's move: a slide, not a turn at walking pace.
  Vector3 now = transform()->position();
  if (measured_ && Time::deltaTime > 0) {
    Vector3 moved = (now - last_) * (1 / Time::deltaTime);
    Vector3 side = transform()->right();
    float sideways = std::abs(moved.x * side.x + moved.z * side.z);
    if (sideways < 100) slip = sideways;  // more is a jump (a revive), not a slide
  }
  measured_ = true;
  last_ = now;
  float squeal =
      kind == "rotor" || muted ? 0 : std::clamp((slip - slideSquealFrom) / 6, 0.0f, 1.0f) * volume;
  source_ = gameObject()->Path();
  AudioOutput::SetVoice(source_, {kind, pitch, loudness});
  AudioOutput::SetVoice(source_ + "#squeal", {"squeal", slip / 20, squeal});
  if (siren) {
    AudioOutput::SetVoice(source_ + "#siren", {"siren", 0, muted ? 0 : volume * 0.7f});
  } else {
    AudioOutput::EndVoice(source_ + "#siren");  // switched off while running
  }
}

void EngineSound::Silence() {
  if (source_.empty()) return;
  for (const char* part : {"", "#squeal", "#siren"}) AudioOutput::EndVoice(source_ + part);
  source_.clear();
}

void EngineSound::OnDisable() {
  Silence();
  measured_ = false;
}
