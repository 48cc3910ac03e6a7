#include "world/WaitingVehicle.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

void WaitingVehicle::LateUpdate() {
  bool waiting = shownWith->activeInHierarchy() && !vehicle->activeInHierarchy();
  if (waiting && !look->activeSelf()) {
    Transform* at = vehicle->transform();
    look->transform()->setPosition(at->position());
    look->transform()->setRotation(at->rotation());
  }
  if (look->activeSelf() != waiting) look->SetActive(waiting);
}
