#include "platform/vehicles/CarPhysicsController.h"

#include <algorithm>

#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/Impacts.h"
#include "platform/vehicles/PlayerSeat.h"

namespace {
constexpr float kCreep = 0.05f;  // m/s
}  // namespace

void CarPhysicsController::OnEnable() {
  PlayerSeat::Enter(this, [this] { return !aiControl; });
}

void CarPhysicsController::OnDisable() {
  PlayerSeat::Leave(this);
}

void CarPhysicsController::FixedUpdate() {
  DriveInput in = aiControl                  ? aiInput_
                  : PlayerSeat::Drives(this) ? DriveInput::FromKeys()
                                             : DriveInput{};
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
  if (float knock = Impacts::Hardest(body); knock >= impactSpeed) {
    lastImpact = knock;
    onImpact.Invoke();
  }
  WheelDrive layout = WheelDrive::Car(wheelBase, track, wheelHeight);
  if (wheels_.wheels.size() != layout.wheels.size() ||
      wheels_.wheels[0].mount != layout.wheels[0].mount)
    wheels_ = layout;
  currentSpeed = WheelDrive::ForwardSpeed(body);
  // Tyres at rest hold: a parked car does not creep on its springs.
  if (in.throttle == 0 && std::abs(currentSpeed) < kCreep &&
      wheels_.grounded() == int(wheels_.wheels.size())) {
    Vector3 v = body.velocity();
    body.setVelocity({0, v.y, 0});
    currentSpeed = 0;
  }
  float backward = std::min(reverseSpeed, std::max(maxSpeed, 0.0f));
  DriveForces forces =
      WheelDrive::Control(currentSpeed, in.throttle, maxSpeed, backward, acceleration, body.mass);
  // Fast, the same steer turns the wheels less, as a driver does.
  float falloff = steerFalloff > 0 ? 1 / (1 + std::abs(currentSpeed) / steerFalloff) : 1;
  wheels_.Apply(body, forces, std::clamp(in.steer, -1.0f, 1.0f) * maxSteerAngle * falloff,
                Time::deltaTime);
}
