#include "platform/vehicles/RoadRoute.h"

#include "platform/roads/RoadNetwork.h"
#include "platform/vehicles/CarAiDriver.h"
#include "platform/vehicles/SplineMover.h"

namespace {
// The point of the path a car standing at `here`, facing `forward`, drives to first: the
// nearest one, or the one after it when the nearest lies behind.
int FirstAhead(const std::vector<Vector3>& path, Vector3 here, Vector3 forward) {
  int nearest = 0;
  for (int i = 1; i < int(path.size()); ++i)
    if (Vector3::Distance(path[i], here) < Vector3::Distance(path[nearest], here)) nearest = i;
  Vector3 to = path[nearest] - here;
  bool behind = to.x * forward.x + to.z * forward.z < 0;
  return behind ? (nearest + 1) % int(path.size()) : nearest;
}
}  // namespace

void RoadRoute::Awake() {
  auto* mover = GetComponent<SplineMover>();
  auto* driver = GetComponent<CarAiDriver>();
  if (!mover && !driver)
    throw std::runtime_error("no SplineMover or CarAiDriver beside the RoadRoute");
  std::vector<Vector3> path;
  try {
    path = RoadNetwork::Get(network).Route(junctions, true);
  } catch (const RoadNetworkError& e) {
    throw std::runtime_error("route on road network '" + network + "': " + e.what());
  }
  if (mover) {
    mover->points = path;
    mover->loop = true;
  }
  if (driver && !path.empty()) {
    driver->waypoints = path;
    driver->loop = true;
    driver->currentWaypoint = FirstAhead(path, transform()->position(), transform()->forward());
  }
}
