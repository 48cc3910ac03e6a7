#include <gtest/gtest.h>

#include <cmath>

#include "platform/roads/SpeedPlan.h"

namespace {
DrivingLimits Limits() {
  DrivingLimits l;
  l.cruise = 10;
  l.acceleration = 2;
  l.braking = 4;
  l.cornering = 4;
  l.slowest = 2;
  return l;
}

// 100 m east, then a corner of radius r sampled every 10 degrees, then 100 m north.
std::vector<Vector3> Corner(float r) {
  std::vector<Vector3> p{{0, 0, 0}};
  for (int a = 0; a <= 90; a += 10) {
    float t = float(a) * 3.14159265f / 180;
    p.push_back({100 + r * std::sin(t), 0, r - r * std::cos(t)});
  }
  p.push_back({100 + r, 0, r + 100});
  return p;
}
}  // namespace

TEST(SpeedPlan, CruisesOnTheStraightAndBrakesInTimeForABend) {
  auto path = Corner(16);
  auto speeds = SpeedPlan::Speeds(path, Limits(), 10);
  EXPECT_FLOAT_EQ(speeds.front(), 10);  // 100 m out: no need to slow yet
  // In the bend: the speed its grip allows, v² = a·r.
  EXPECT_NEAR(speeds[5], 8, 0.2);
  // Each point is slow enough to brake for the next: v² ≤ w² + 2·b·d.
  for (size_t i = 0; i + 1 < path.size(); ++i)
    EXPECT_LE(speeds[i] * speeds[i], speeds[i + 1] * speeds[i + 1] +
                                         2 * 4 * Vector3::Distance(path[i], path[i + 1]) + 1e-3);
  // A tight corner asks for less, but never below the slowest.
  EXPECT_LT(SpeedPlan::Speeds(Corner(4), Limits(), 10)[5], speeds[5]);
  EXPECT_FLOAT_EQ(SpeedPlan::Speeds(Corner(0.1f), Limits(), 10)[5], 2);
}

TEST(SpeedPlan, TimesAStraightRunFromRest) {
  // 100 m at 2 m/s² up to 10 m/s: 5 s over the first 25 m, then 75 m at 10 m/s.
  std::vector<Vector3> line;
  for (int x = 0; x <= 100; x += 5) line.push_back({float(x), 0, 0});
  EXPECT_NEAR(SpeedPlan::Seconds(line, Limits(), 0, 10), 12.5, 0.3);
  // Starting at speed skips the run-up; stopping at the end adds the braking.
  EXPECT_NEAR(SpeedPlan::Seconds(line, Limits(), 10, 10), 10, 1e-3);
  EXPECT_GT(SpeedPlan::Seconds(line, Limits(), 10, 0), 10.5);
}
