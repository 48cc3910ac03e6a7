#include "platform/vehicles/CarPhysicsController.h"

void CarPhysicsController::FixedUpdate() {
  DriveInput in = aiControl ? aiInput_ : DriveInput::FromKeys();
  currentSpeed = KinematicDrive::Accelerate(currentSpeed, in.throttle, maxSpeed, reverseSpeed,
                                            acceleration, Time::deltaTime);
  KinematicDrive::Move(transform(), currentSpeed, in.steer, steerSpeed, Time::deltaTime);
}
