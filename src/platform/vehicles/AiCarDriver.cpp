/*
 * Passes each physics step to the base driver while active, and otherwise orders the car to hold
 * on every step.
 */
#include "platform/vehicles/AiCarDriver.h"

#include "platform/vehicles/CarPhysicsController.h"

void AiCarDriver::FixedUpdate() {
  if (isActive) {
    CarAiDriver::FixedUpdate();
  } else if (auto* car = GetComponent<CarPhysicsController>()) {
    car->Drive({.hold = true});
  }
}
