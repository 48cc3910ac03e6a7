// Random.h — the game's random numbers: one seeded generator for the process, so a headless
// run repeats itself exactly; a process restart seeds it again.
#pragma once
#include <cstdint>

class Random {
public:
  // A whole number from minInclusive up to, not including, maxExclusive; minInclusive when the
  // range is empty.
  static int Range(int minInclusive, int maxExclusive);
  static void InitState(uint32_t seed);

  static constexpr uint32_t kDefaultSeed = 5489;
};
