// EngineSound.h — the engine of the vehicle it sits on, heard as it runs: its note rises with
// the speed (of the car, motorbike or bus controller beside it; a helicopter's rotor turns at
// its own rate, traffic's with its mover) and swells with the throttle while the player drives
// it. On the ground the
// tyres squeal as the vehicle slides sideways; a police vehicle's siren wails with it. Silent
// while the game stands still (paused) and while the store's `muteKey` holds anything but 0.
#pragma once
#include <string>

#include "platform/runtime/Behaviour.h"

class EngineSound : public Behaviour {
public:
  std::string kind = "car";       // "car", "bike", "bus", "rotor"
  float volume = 0.6f;            // at full throttle
  std::string muteKey = "Sound";  // the sound switch: anything but 0 is off
  bool siren = false;             // a police vehicle: the siren sounds while this is on
  float slideSquealFrom = 2.5f;   // m/s sideways where the tyres begin to squeal
  // Heard only while among this many engines nearest the player's vehicle that say so, and
  // fading out to `hearingRange` m: the traffic's many engines, a few at a time. 0: always.
  int nearest = 0;
  float hearingRange = 60;

  float pitch = 0;     // 0 idle .. 1 flat out, as heard now
  float slip = 0;      // m/s sideways, measured
  float loudness = 0;  // what it plays at now

  static void Describe(TypeBuilder<EngineSound>& t) {
    t.Field<&EngineSound::kind>("kind")
        .Field<&EngineSound::volume>("volume")
        .Field<&EngineSound::muteKey>("muteKey")
        .Field<&EngineSound::siren>("siren")
        .Field<&EngineSound::slideSquealFrom>("slideSquealFrom")
        .Field<&EngineSound::nearest>("nearest")
        .Field<&EngineSound::hearingRange>("hearingRange")
        .Field<&EngineSound::slip>("slip")
        .Field<&EngineSound::pitch>("pitch")
        .Field<&EngineSound::loudness>("loudness");
  }

protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

private:
  float Throttle() const;  // 0..1 from the player's keys and on-screen controls, or 0
  float Audible() const;   // 0..1: how much of it the player hears, by distance and rank
  void Silence();
  std::string source_;     // the object's path while its voices sound
  bool measured_ = false;  // `last_` holds the position of the frame before
  Vector3 last_;
};
