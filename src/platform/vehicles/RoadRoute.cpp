#include "platform/vehicles/RoadRoute.h"

#include "platform/roads/RoadNetwork.h"
#include "platform/vehicles/SplineMover.h"

void RoadRoute::Awake() {
  auto* mover = GetComponent<SplineMover>();
  if (!mover) throw std::runtime_error("no SplineMover beside the RoadRoute");
  try {
    mover->points = RoadNetwork::Get(network).Route(junctions, true);
  } catch (const RoadNetworkError& e) {
    throw std::runtime_error("route on road network '" + network + "': " + e.what());
  }
  mover->loop = true;
}
