// EngineSound.h — the engine of the vehicle it sits on, heard as it runs: its note rises with
// the speed (of the car, motorbike or bus controller beside it; a helicopter's rotor turns at
// its own rate) and swells with the throttle while the player drives it. Silent while the
// game stands still (paused) and while the store's `muteKey` holds anything but 0.
#pragma once
#include <string>

#include "platform/runtime/Behaviour.h"

class EngineSound : public Behaviour {
public:
  std::string kind = "car";       // "car", "bike", "bus", "rotor"
  float volume = 0.6f;            // at full throttle
  std::string muteKey = "Sound";  // the sound switch: anything but 0 is off
  float pitch = 0;                // 0 idle .. 1 flat out, as heard now
  float loudness = 0;             // what it plays at now

  static void Describe(TypeBuilder<EngineSound>& t) {
    t.Field<&EngineSound::kind>("kind")
        .Field<&EngineSound::volume>("volume")
        .Field<&EngineSound::muteKey>("muteKey")
        .Field<&EngineSound::pitch>("pitch")
        .Field<&EngineSound::loudness>("loudness");
  }

protected:
  void Update() override;
  void OnDisable() override;

private:
  float Throttle() const;  // 0..1 from the player's keys and on-screen controls, or 0
  std::string source_;     // the object's path while its voice sounds
};
