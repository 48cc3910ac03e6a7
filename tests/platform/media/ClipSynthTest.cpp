#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/media/ClipSynth.h"

// The sounds made in code: each as long as it says, audible, never beyond full scale, and the
// music minutes long.
namespace {
constexpr int kRate = 8000;  // enough to see the shapes, quick to make

float Rms(const std::vector<float>& s, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count && i < s.size(); ++i) sum += double(s[i]) * s[i];
  return float(std::sqrt(sum / double(count)));
}
}  // namespace

TEST(ClipSynth, EverySoundIsAsLongAsItSaysAndAudible) {
  for (const char* name :
       {"click", "type", "coin", "impact", "siren", "squeal", "menuMusic", "levelMusic"}) {
    ASSERT_TRUE(ClipSynth::Knows(name)) << name;
    auto samples = ClipSynth::Render(name, kRate);
    EXPECT_NEAR(float(samples.size()) / kRate, ClipSynth::Length(name), 0.01f) << name;
    EXPECT_GT(Rms(samples, 0, samples.size()), 0.01f) << name;
    auto loudest = std::max_element(samples.begin(), samples.end(),
                                    [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_LE(std::abs(*loudest), 1.0f) << name;
  }
  EXPECT_GT(ClipSynth::Length("menuMusic"), 120);
  EXPECT_GT(ClipSynth::Length("levelMusic"), 120);
  EXPECT_FALSE(ClipSynth::Knows("airhorn"));
}
