/*
 * Projects roads and marked objects into map units around the minimap's target, afresh on each
 * call; only the road network is kept, looked up once in Start.
 */
#include "platform/vehicles/MapView.h"

#include <cmath>

#include "platform/roads/RoadNetwork.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/vehicles/MiniMap.h"

void MapView::Start() {
  if (roads.empty()) return;
  try {
    network_ = &RoadNetwork::Get(roads);
  } catch (const RoadNetworkError& e) {
    // After a failed load network_ stays null: no road lines and a width of 0, while blips still
    // work.
    Debug::LogError("MapView on " + gameObject()->Path() + ": " + e.what());
  }
}

bool MapView::centred() const {
  return miniMap && miniMap->target;
}

Vector2 MapView::MapPoint(Vector3 world) const {
  // Callers must check centred() first, as the target is used unchecked.
  Transform* centre = miniMap->target.get();
  Vector3 d = world - centre->position();
  float yaw = centre->eulerAngles().y * Mathf::Deg2Rad;
  // Heading up: the target's forward is the map's up, its right the map's right.
  float ahead = d.x * std::sin(yaw) + d.z * std::cos(yaw);
  // With the target facing yaw 90, a point 30 m along +x gives ahead 30 and side 0, so {0, 0.2} at
  // range 150.
  float side = d.x * std::cos(yaw) - d.z * std::sin(yaw);
  return {side / range, ahead / range};
}

std::vector<MapBlip> MapView::Blips() const {
  std::vector<MapBlip> blips;
  if (!centred()) return blips;
  const GameObject* player = miniMap->target->gameObject();
  MapMarker::ForEachShown(markers, [&](GameObject& o, const MapMarker& m) {
    if (&o == player) return;
    Vector2 at = MapPoint(o.transform()->position());
    // The map is a square, so each axis is tested by itself.
    if (std::abs(at.x) <= 1 && std::abs(at.y) <= 1) blips.push_back({at, m.color, m.size});
  });
  return blips;
}

std::vector<std::vector<Vector2>> MapView::RoadLines() const {
  std::vector<std::vector<Vector2>> lines;
  if (!network_ || !centred()) return lines;
  for (const Road& road : network_->roads()) {
    std::vector<Vector2>& line = lines.emplace_back();
    for (Vector3 p : road.centre) line.push_back(MapPoint(p));
  }
  return lines;
}

float MapView::roadWidth() const {
  if (!network_ || network_->roads().empty()) return 0;
  // The first road's width stands for them all.
  return network_->roads().front().width / range;
}
