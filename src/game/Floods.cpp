/*
 * Gathers the lanes near each flood's middle; a lane near two floods is listed twice.
 */
#include "game/Floods.h"

std::vector<int> Floods::ClosedLanes(const RoadNetwork& roads,
                                     const std::vector<Vector3>& middles) {
  std::vector<int> closed;
  for (Vector3 middle : middles)
    for (const LanePoint& on : roads.LanesNear(middle, kReach)) closed.push_back(on.lane);
  return closed;
}
