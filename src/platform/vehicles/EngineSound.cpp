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
#include "platform/vehicles/PlayerSeat.h"
#include "platform/vehicles/SplineMover.h"

namespace {
constexpr float kIdle = 0.35f;     // loudness standing still with no throttle, of `volume`
constexpr float kTrafficTop = 15;  // m/s: a path mover's engine flat out
std::vector<const EngineSound*>& Ranked() {  // the engines that are heard by rank
  static std::vector<const EngineSound*> ranked;
  return ranked;
}
}  // namespace

void EngineSound::OnEnable() {
  if (nearest > 0) Ranked().push_back(this);
}

float EngineSound::Audible() const {
  if (nearest <= 0) return 1;
  Behaviour* player = PlayerSeat::Occupied();
  if (!player) return 0;
  Vector3 ear = player->transform()->position();
  float mine = Vector3::Distance(transform()->position(), ear);
  if (mine >= hearingRange) return 0;
  int nearer = 0;
  for (const EngineSound* other : Ranked())
    if (other != this && Vector3::Distance(other->transform()->position(), ear) < mine &&
        ++nearer >= nearest)
      return 0;
  return 1 - mine / std::max(hearingRange, 1.0f);
}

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
  // An engine out of earshot has no voice at all, so that the mix makes only what is heard.
  const float audible = Audible();
  if (audible == 0) {
    Silence();
    return;
  }
  float speed = 0, top = 1;
  if (auto* car = GetComponent<CarPhysicsController>()) {
    speed = car->currentSpeed;
    top = car->maxSpeed;
  } else if (auto* bike = GetComponent<MotorbikeController>()) {
    speed = bike->speed;
    top = bike->forwardSpeedLimit;
  } else if (auto* mover = GetComponent<SplineMover>()) {
    speed = mover->speed;
    top = kTrafficTop;
  }
  float throttle = Throttle();
  float target = kind == "rotor" ? 0.6f + 0.4f * throttle
                                 : std::clamp(std::abs(speed) / std::max(top, 0.1f), 0.0f, 1.0f);
  // The note follows the revs quickly but not at once, as an engine does.
  pitch +=
      (std::min(1.0f, target + 0.12f * throttle) - pitch) * std::min(1.0f, Time::deltaTime * 6);
  bool muted =
      Time::timeScale == 0 || (!muteKey.empty() && KeyValueStore::Instance().GetInt(muteKey) != 0);
  loudness = muted ? 0 : volume * audible * (kIdle + (1 - kIdle) * std::max(throttle, pitch));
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
  float squeal = kind == "rotor" || muted || nearest > 0
                     ? 0
                     : std::clamp((slip - slideSquealFrom) / 6, 0.0f, 1.0f) * volume;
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
  std::erase(Ranked(), this);
  Silence();
  measured_ = false;
}
