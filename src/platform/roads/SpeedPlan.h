// SpeedPlan.h — how fast a driver can take a path: never above its cruising speed, slow
// enough in each bend for the grip it allows, and braking in time for the slow ones ahead.
// The autopilot drives by it, and the data check times a level's route by it.
#pragma once
#include <vector>

#include "platform/runtime/Math.h"

struct DrivingLimits {
  float cruise = 14;       // m/s on the straight
  float acceleration = 4;  // m/s² gained
  float braking = 4;       // m/s² shed
  float cornering = 3.5f;  // m/s² across the path in a bend
  float slowest = 2.5f;    // m/s: no bend asks for less
};

class SpeedPlan {
public:
  // The fastest speed at each point of the path that still brakes in time for every bend
  // after it, reaching the last point at no more than `arrival`.
  static std::vector<float> Speeds(const std::vector<Vector3>& path, const DrivingLimits& limits,
                                   float arrival);
  // Seconds to drive the whole path from `startSpeed`, gaining speed as the limits allow.
  static float Seconds(const std::vector<Vector3>& path, const DrivingLimits& limits,
                       float startSpeed, float arrival);
  // How sharply the path bends at a point (1/m): its change of heading over the distance.
  static float Curvature(const std::vector<Vector3>& path, size_t i);
};
