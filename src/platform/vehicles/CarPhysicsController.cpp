#include "platform/vehicles/CarPhysicsController.h"

#include <algorithm>

#include "platform/physics/Rigidbody.h"

void CarPhysicsController::FixedUpdate() {
  DriveInput in = aiControl ? aiInput_ : DriveInput::FromKeys();
  if (auto* body = GetComponent<Rigidbody>(); body && !body->isKinematic) {
    DriveOnWheels(*body, in);
    return;
  }
  float backward = std::min(reverseSpeed, std::max(maxSpeed, 0.0f));
  currentSpeed = KinematicDrive::Accelerate(currentSpeed, in.throttle, maxSpeed, backward,
                                            acceleration, Time::deltaTime);
  KinematicDrive::Move(transform(), currentSpeed, in.steer, steerSpeed, Time::deltaTime);
}

void CarPhysicsController::DriveOnWheels(Rigidbody& body, DriveInput in) {
  WheelDrive layout = WheelDrive::Car(wheelBase, track, wheelHeight);
  if (wheels_.wheels.size() != layout.wheels.size() ||
      wheels_.wheels[0].mount != layout.wheels[0].mount)
    wheels_ = layout;
  currentSpeed = WheelDrive::ForwardSpeed(body);
  float backward = std::min(reverseSpeed, std::max(maxSpeed, 0.0f));
  DriveForces forces =
      WheelDrive::Control(currentSpeed, in.throttle, maxSpeed, backward, acceleration, body.mass);
  wheels_.Apply(body, forces, std::clamp(in.steer, -1.0f, 1.0f) * maxSteerAngle, Time::deltaTime);
}
