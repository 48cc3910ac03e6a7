#include "platform/vehicles/CarPhysicsController.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/Impacts.h"
#include "platform/vehicles/PlayerSeat.h"

namespace {
constexpr float kCreep = 0.05f;   // m/s
constexpr float kPedalSpan = 2;   // m/s short of a cruise speed at which the pedal is flat
constexpr float kHardKnock = 15;  // m/s closing: the crash at its loudest
constexpr float kSoftest = 0.2f;  // the loudness of the lightest knock that counts
}  // namespace

void CarPhysicsController::OnEnable() {
  PlayerSeat::Enter(this, [this] { return !aiControl; });
}

void CarPhysicsController::OnDisable() {
  PlayerSeat::Leave(this);
}

Powertrain CarPhysicsController::powertrain() const {
  Powertrain p;
  p.engineForce = engineForce;
  p.topSpeed = maxSpeed;
  p.reverseSpeed = std::min(reverseSpeed, std::max(maxSpeed, 0.0f));
  p.brakeForce = brakeForce;
  p.brakeFade = brakeFade;
  p.coastBrake = coastBrake;
  p.curve = &torqueCurve;
  return p;
}

void CarPhysicsController::FixedUpdate() {
  const bool seated = !aiControl && PlayerSeat::Drives(this);
  DriveInput in = aiControl ? aiInput_ : seated ? DriveInput::FromKeys() : DriveInput{};
  auto* body = GetComponent<Rigidbody>();
  const bool onWheels = body && !body->isKinematic;
  if (in.cruise > 0) {
    // On wheels the foot is on the pedal as far as the speed is short, and on the brake as far
    // as it is over (pushed from behind, say).
    float wanted = std::min(in.cruise, maxSpeed);
    in.throttle = onWheels       ? std::clamp((wanted - currentSpeed) / kPedalSpan, -1.0f, 1.0f)
                  : maxSpeed > 0 ? wanted / maxSpeed
                                 : 0;
  }
  if (onWheels) {
    // A car nobody drives (left behind, or a level that is over) stands on its brakes.
    DriveOnWheels(*body, in, in.hold || (!aiControl && !seated));
    return;
  }
  float backward = std::min(reverseSpeed, std::max(maxSpeed, 0.0f));
  currentSpeed = KinematicDrive::Accelerate(currentSpeed, in.throttle, maxSpeed, backward,
                                            acceleration, Time::deltaTime);
  KinematicDrive::Move(transform(), currentSpeed, in.steer, steerSpeed, Time::deltaTime);
}

void CarPhysicsController::DriveOnWheels(Rigidbody& body, DriveInput in, bool hold) {
  if (float knock = Impacts::Hardest(body); knock >= impactSpeed) {
    lastImpact = knock;
    if (AudioSource* sound = crashSound.get()) {
      float hard =
          std::clamp((knock - impactSpeed) / std::max(kHardKnock - impactSpeed, 1.0f), 0.0f, 1.0f);
      sound->volume = kSoftest + (1 - kSoftest) * hard;
      sound->Play();
    }
    onImpact.Invoke();
  }
  WheelDrive layout = WheelDrive::Car(wheelBase, track, wheelHeight);
  if (wheels_.wheels.size() != layout.wheels.size() ||
      wheels_.wheels[0].mount != layout.wheels[0].mount)
    wheels_.wheels = layout.wheels;
  wheels_.grip = grip;
  wheels_.slideGrip = slideGrip;
  wheels_.handbrakeGrip = handbrakeGrip;
  wheels_.rollInfluence = rollInfluence;
  currentSpeed = WheelDrive::ForwardSpeed(body);
  // Tyres at rest hold: a parked car does not creep on its springs.
  if (in.throttle == 0 && std::abs(currentSpeed) < kCreep &&
      wheels_.grounded() == int(wheels_.wheels.size())) {
    Vector3 v = body.velocity();
    body.setVelocity({0, v.y, 0});
    currentSpeed = 0;
  }
  DriveForces forces = powertrain().Forces(currentSpeed, in.throttle, in.handbrake, hold);
  braking = forces.brake > 0 && std::abs(currentSpeed) > kCreep;
  // Fast, the same steer turns the wheels less, as a driver does; and the wheels take a
  // moment to turn, so that a tap of the key is a small correction.
  float falloff = steerFalloff > 0 ? 1 / (1 + std::abs(currentSpeed) / steerFalloff) : 1;
  float wanted = std::clamp(in.steer, -1.0f, 1.0f) * maxSteerAngle * falloff;
  steerAngle = Mathf::MoveTowards(steerAngle, wanted, std::max(steerRate, 0.0f) * Time::deltaTime);
  // The air holds the car back with the square of its speed.
  Vector3 v = body.velocity();
  body.AddForce(v * (-std::max(airDrag, 0.0f) * v.magnitude()));
  wheels_.Apply(body, forces, steerAngle, Time::deltaTime);
  sliding = wheels_.sliding() > 0;
}
