/*
 * Compares the button's and the vehicle's active states each frame and keeps the look-alike's
 * visibility equal to the result. Park moves the vehicle itself and the look-alike copies its
 * pose, so parking has to come first.
 */
#include "world/WaitingVehicle.h"

#include <limits>

#include "level/GameController.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/vehicles/MiniMap.h"

void WaitingVehicle::LateUpdate() {
  bool waiting = shownWith->activeInHierarchy() && !vehicle->activeInHierarchy();
  if (waiting && !parked_) Park();
  // The pose is copied only while the look-alike is still off, just before it is shown.
  if (waiting && !look->activeSelf()) {
    Transform* at = vehicle->transform();
    look->transform()->setPosition(at->position());
    look->transform()->setRotation(at->rotation());
  }
  if (look->activeSelf() != waiting) look->SetActive(waiting);
}

// Near the player, where the minimap shows it: the nearest stand no other vehicle has taken.
void WaitingVehicle::Park() {
  // Set ahead of the early returns, so with no player or free stand the vehicle keeps its place
  // and parking is not tried again.
  parked_ = true;
  Transform* player = GameController::Instance->miniMap->target.get();
  if (!player) return;
  Ponit* best = nullptr;
  float nearest = std::numeric_limits<float>::max();
  for (const auto& ref : stands) {
    Ponit* stand = ref.get();
    if (!stand || stand->Assigned) continue;
    float d = Vector3::Distance(stand->transform()->position(), player->position());
    if (d < nearest) {
      nearest = d;
      best = stand;
    }
  }
  if (!best) return;
  best->Assigned = true;
  vehicle->transform()->setPosition(best->transform()->position());
  vehicle->transform()->setRotation(best->transform()->rotation());
}
