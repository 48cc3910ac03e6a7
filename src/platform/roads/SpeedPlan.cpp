/*
 * Plans speeds along a polyline, then times the drive. Speeds caps each point by its bend, then
 * lowers the caps from the end backwards for braking; Seconds runs forwards over that result,
 * adding the limit on acceleration.
 */
#include "platform/roads/SpeedPlan.h"

#include <algorithm>
#include <cmath>

namespace {
Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}
}  // namespace

float SpeedPlan::Curvature(const std::vector<Vector3>& path, size_t i) {
  if (i == 0 || i + 1 >= path.size()) return 0;
  // Height is dropped, so a crest or dip doesn't count as a bend.
  Vector3 in = Flat(path[i] - path[i - 1]), out = Flat(path[i + 1] - path[i]);
  float a = in.magnitude(), b = out.magnitude();
  if (a < 1e-3f || b < 1e-3f) return 0;
  float cos = std::clamp(Vector3::Dot(in, out) / (a * b), -1.0f, 1.0f);
  return std::acos(cos) / ((a + b) * 0.5f);
}

std::vector<float> SpeedPlan::Speeds(const std::vector<Vector3>& path, const DrivingLimits& limits,
                                     float arrival) {
  std::vector<float> speeds(path.size(), limits.cruise);
  for (size_t i = 0; i < path.size(); ++i) {
    float k = Curvature(path, i);
    if (k > 1e-4f)
      speeds[i] = std::clamp(std::sqrt(limits.cornering / k), limits.slowest, limits.cruise);
  }
  if (speeds.empty()) return speeds;
  speeds.back() = std::min(speeds.back(), arrival);
  // Backwards, because each cap depends on the final one after it: with 5 m/s next, 10 m away and
  // braking 4, sqrt(25 + 80) allows about 10.2 m/s.
  for (size_t i = speeds.size() - 1; i-- > 0;) {
    float span = Vector3::Distance(path[i], path[i + 1]);
    speeds[i] =
        std::min(speeds[i], std::sqrt(speeds[i + 1] * speeds[i + 1] + 2 * limits.braking * span));
  }
  return speeds;
}

float SpeedPlan::Seconds(const std::vector<Vector3>& path, const DrivingLimits& limits,
                         float startSpeed, float arrival) {
  std::vector<float> speeds = Speeds(path, limits, arrival);
  float v = startSpeed, seconds = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    float span = Vector3::Distance(path[i - 1], path[i]);
    float next = std::min(speeds[i], std::sqrt(v * v + 2 * limits.acceleration * span));
    // Span over mean speed; the test avoids dividing by zero at a standstill.
    if (v + next > 1e-3f) seconds += 2 * span / (v + next);
    v = next;
  }
  return seconds;
}
