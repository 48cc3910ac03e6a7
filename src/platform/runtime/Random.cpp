/*
 * Draws whole numbers from one Mersenne Twister, created with the default seed on first use, when
 * its reseeding callback is also registered.
 */
#include "platform/runtime/Random.h"

#include <random>

#include "platform/runtime/ClassState.h"

namespace {
std::mt19937& Generator() {
  static std::mt19937& generator = *[] {
    static std::mt19937 g(Random::kDefaultSeed);
    ClassState::OnReset("Random", [] { g.seed(Random::kDefaultSeed); });
    return &g;
  }();
  return generator;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both bounds, hence the minus one: Range(0, 3) yields 0, 1 or 2.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

void Random::InitState(uint32_t seed) {
  Generator().seed(seed);
}
