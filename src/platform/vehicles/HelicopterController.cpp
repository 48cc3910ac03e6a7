/*
 * Flies the helicopter once per fixed step: the held controls become a FlightInput, which steers
 * either a non-kinematic Rigidbody through forces or, failing that, the transform directly. Both
 * paths take their target tilt from Attitude, which keeps the current heading, so yaw is applied
 * separately.
 */
#include "platform/vehicles/HelicopterController.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/Impacts.h"
#include "platform/vehicles/PlayerSeat.h"

namespace {
constexpr float kAttitudeRate = 4;  // 1/s: how briskly the body takes the asked-for tilt

float Axis(KeyCode plus, KeyCode minus) {
  return float(Input::GetKey(plus)) - float(Input::GetKey(minus));
}

// A key and an on-screen control together ask for no more than one of them alone.
float Both(float keys, float screen) {
  return std::clamp(keys + screen, -1.0f, 1.0f);
}
}  // namespace

FlightInput FlightInput::FromKeys() {
  using C = DriveControl;
  return {Both(Axis(KeyCode::Space, KeyCode::LeftShift), OnScreenControls::Axis(C::Up, C::Down)),
          Both(Axis(KeyCode::D, KeyCode::A), OnScreenControls::Axis(C::Right, C::Left)),
          Both(Axis(KeyCode::UpArrow, KeyCode::DownArrow),
               OnScreenControls::Axis(C::Throttle, C::Brake)),
          Axis(KeyCode::RightArrow, KeyCode::LeftArrow)};
}

void HelicopterController::OnEnable() {
  PlayerSeat::Enter(this, [this] { return activeControl; });
}

void HelicopterController::OnDisable() {
  PlayerSeat::Leave(this);
}

void HelicopterController::FixedUpdate() {
  // Without the player in control the input is all zero, which levels the craft and asks for no
  // climb; it does not cut the rotor.
  FlightInput in =
      activeControl && PlayerSeat::Drives(this) ? FlightInput::FromKeys() : FlightInput{};
  if (auto* body = GetComponent<Rigidbody>(); body && !body->isKinematic) {
    FlyInPhysics(*body, in);
  } else {
    FlyPlainly(in);
  }
}

Quaternion HelicopterController::Attitude(FlightInput in) const {
  float heading = transform()->eulerAngles().y;
  // Half pitch with maxTilt 20 asks for 10 degrees. Roll is negated because banking right is a
  // negative turn about z.
  return Quaternion::Euler(std::clamp(in.pitch, -1.0f, 1.0f) * maxTilt, heading,
                           -std::clamp(in.roll, -1.0f, 1.0f) * maxTilt);
}

void HelicopterController::FlyInPhysics(Rigidbody& body, FlightInput in) {
  if (Impacts::Hardest(body) >= crashSpeed) onCrash.Invoke();
  Transform* t = body.transform();
  float mass = std::max(body.mass, 0.001f);
  // Gravity's y is negative, so this is positive. Tilted, only part of the pull points up, so
  // holding height takes some lift.
  float hover = -PhysicsWorld::kGravity.y;
  // The rotor pulls along the body's up: enough to hover when level, plus the lift asked for.
  body.AddForce(t->up() * (mass * (hover + std::clamp(in.lift, -1.0f, 1.0f) * climb)));

  Quaternion error = Attitude(in) * Quaternion::Inverse(t->rotation());
  // q and -q are the same rotation; a w of -0.9 would give 308 degrees, the long way round,
  // instead of 52.
  if (error.w < 0) error = {-error.x, -error.y, -error.z, -error.w};
  float angle = 2 * std::acos(std::clamp(error.w, -1.0f, 1.0f));
  float s = std::sqrt(std::max(1 - error.w * error.w, 0.0f));
  // Near zero error the axis is undefined, so dividing by s is avoided and only the damping below
  // acts.
  Vector3 axis = s > 1e-5f ? Vector3{error.x / s, error.y / s, error.z / s} : Vector3{};
  Vector3 turning{0, std::clamp(in.yaw, -1.0f, 1.0f) * yawSpeed * Mathf::Deg2Rad, 0};
  // A critically damped spring: stiffness is the rate squared (16), damping twice the rate (8), so
  // the tilt settles without swinging past.
  body.AddAngularAcceleration(axis * (angle * kAttitudeRate * kAttitudeRate) +
                              (turning - body.angularVelocity()) * (2 * kAttitudeRate));
}

void HelicopterController::FlyPlainly(FlightInput in) {
  const float dt = Time::deltaTime;
  Transform* t = transform();
  Quaternion attitude = Attitude(in);
  float yaw = std::clamp(in.yaw, -1.0f, 1.0f) * yawSpeed * dt;
  // Yaw multiplies from the left to turn about the world's up, whatever the tilt; the next step's
  // Attitude reads the new heading back.
  t->setRotation(Quaternion::AngleAxis(yaw, Vector3::up()) * attitude);
  // The tilted rotor's sideways pull moves it; lift moves it up or down.
  Vector3 pull = t->up() * -PhysicsWorld::kGravity.y;
  // The pull's y is dropped, so tilting costs no height here.
  Vector3 accel{pull.x, std::clamp(in.lift, -1.0f, 1.0f) * climb, pull.z};
  // The floor at 0 keeps a long step from reversing the velocity.
  velocity_ = (velocity_ + accel * dt) * std::max(1 - drag * dt, 0.0f);
  t->setPosition(t->position() + velocity_ * dt);
}
