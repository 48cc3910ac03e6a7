/*
 * Uses the entering collider's tag to replace the controller's BustedScene, which Busted shows
 * later; other tags change nothing.
 */
#include "world/AreaTrigger.h"

#include "platform/physics/Collider.h"
#include "world/BustedSceneController.h"

void AreaTrigger::OnTriggerEnter(Collider* other) {
  if (other->CompareTag("BikeTheif")) {
    BustedSceneController::Instance->BustedScene = BikeBustedScene;
  } else if (other->CompareTag("CarTheif")) {
    BustedSceneController::Instance->BustedScene = CarBustedScene;
  }
}
