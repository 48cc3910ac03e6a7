// Time.h — game time. Scaled time drives every wait, delayed call and tween; at scale 0
// they all stand still and no fixed step runs.
#pragma once
#include <cstdint>

struct Time {
  static inline float timeScale = 1.0f;
  static inline float deltaTime = 0;  // scaled; the fixed step inside FixedUpdate
  static inline float unscaledDeltaTime = 0;
  static inline double time = 0;  // scaled seconds since the process started
  static inline double unscaledTime = 0;
  static inline double fixedTime = 0;
  static inline const float fixedDeltaTime = 0.02f;
  static inline uint64_t frameCount = 0;

  static void Reset() {
    timeScale = 1.0f;
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = fixedTime = 0;
    frameCount = 0;
  }
};
