// Floods.h — which lanes a flood closes: the one rule for the autopilot, which never drives
// through water, and for the level check, which finds each level's way round the floods.
#pragma once
#include <vector>

#include "platform/roads/RoadNetwork.h"

struct Floods {
  // m from a flood's middle to a lane it closes: half the flood's 4 m across and half a car.
  static constexpr float kReach = 3.0f;

  // Every lane within reach of any of the floods at `middles`.
  static std::vector<int> ClosedLanes(const RoadNetwork& roads,
                                      const std::vector<Vector3>& middles);
};
