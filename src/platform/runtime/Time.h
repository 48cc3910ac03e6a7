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

  // The clock's readings, kept aside while another runtime runs.
  struct Readings {
    float timeScale, deltaTime, unscaledDeltaTime;
    double time, unscaledTime, fixedTime;
    uint64_t frameCount;
  };
  static Readings Read() {
    return {timeScale, deltaTime, unscaledDeltaTime, time, unscaledTime, fixedTime, frameCount};
  }
  static void Restore(const Readings& r) {
    timeScale = r.timeScale;
    deltaTime = r.deltaTime;
    unscaledDeltaTime = r.unscaledDeltaTime;
    time = r.time;
    unscaledTime = r.unscaledTime;
    fixedTime = r.fixedTime;
    frameCount = r.frameCount;
  }

  static void Reset() {
    timeScale = 1.0f;
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = fixedTime = 0;
    frameCount = 0;
  }
};
