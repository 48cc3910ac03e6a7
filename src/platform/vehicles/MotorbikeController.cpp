#include "platform/vehicles/MotorbikeController.h"

#include <algorithm>
#include <cstdio>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/vehicles/KinematicDrive.h"
#include "platform/vehicles/PlayerSeat.h"
#include "platform/vehicles/RiderSource.h"

namespace {
const RiderSource* FindRiderSource(GameObject* object) {
  for (Component* c : object->components())
    if (auto* source = dynamic_cast<const RiderSource*>(c)) return source;
  for (Transform* child : object->transform()->children())
    if (const RiderSource* source = FindRiderSource(child->gameObject())) return source;
  return nullptr;
}

constexpr float kUprightRate = 8;    // 1/s: how briskly the bike rights itself
constexpr float kCoastBrake = 0.1f;  // share of the brake that holds back off the throttle
// The engine's pull over speed: strong low down, running out at the speed limit.
const std::vector<float> kTorqueCurve = {0.8f, 1, 1, 0.95f, 0.85f, 0.6f, 0};
}  // namespace

bool MotorbikeController::Harmless(const GameObject& object) const {
  return std::find(harmlessTags.begin(), harmlessTags.end(), object.tag()) != harmlessTags.end();
}

Powertrain MotorbikeController::powertrain(float mass) const {
  Powertrain p;
  p.engineForce = std::max(drivePower, 0.0f) * mass;
  p.topSpeed = forwardSpeedLimit;
  p.reverseSpeed = backwardSpeedLimit;
  p.brakeForce = std::max(brakePower, 0.0f) * mass;
  p.coastBrake = kCoastBrake;
  p.curve = &kTorqueCurve;
  return p;
}

void MotorbikeController::Awake() {
  for (GameObject* root : Runtime::Get().roots())
    if (const RiderSource* source = FindRiderSource(root)) {
      if (ObjectRef<Transform> t = source->Rider()) rider = t;
      return;
    }
}

void MotorbikeController::OnEnable() {
  PlayerSeat::Enter(this, [this] { return activeControl; });
}

// A bike put away mid-crash comes back with its rider on.
void MotorbikeController::OnDisable() {
  PlayerSeat::Leave(this);
  if (crashed) PutRiderBack();
}

DriveInput MotorbikeController::RiderInput() const {
  return activeControl && !crashed && PlayerSeat::Drives(this) ? DriveInput::FromKeys()
                                                               : DriveInput{};
}

void MotorbikeController::FixedUpdate() {
  if (auto* body = GetComponent<Rigidbody>(); body && !body->isKinematic) {
    RideOnWheels(*body);
    return;
  }
  DriveInput in = RiderInput();
  speed = KinematicDrive::Accelerate(speed, in.throttle, forwardSpeedLimit, backwardSpeedLimit,
                                     drivePower, Time::deltaTime);
  KinematicDrive::Move(transform(), speed, in.steer, steerSpeed, Time::deltaTime);
}

void MotorbikeController::RideOnWheels(Rigidbody& body) {
  // The closing speed of the contact is the impact's, however the step met the obstacle.
  if (auto [knock, struck] = StruckObstacle(body); !crashed && knock >= crashSpeed) {
    char line[64];
    std::snprintf(line, sizeof line, " at %.1f m/s", double(knock));
    Debug::Log(gameObject()->Path() + " crashed into " + (struck ? struck->Path() : "the ground") +
               line);
    Crash();
  }
  WheelDrive layout = WheelDrive::Motorbike(wheelBase, wheelHeight);
  if (wheels_.wheels.size() != 2 || wheels_.wheels[0].mount != layout.wheels[0].mount)
    wheels_.wheels = layout.wheels;
  wheels_.grip = grip;
  DriveInput in = RiderInput();
  float now = WheelDrive::ForwardSpeed(body);
  // A bike nobody rides stands on its brakes.
  bool hold = crashed || !activeControl || !PlayerSeat::Drives(this);
  DriveForces forces = powertrain(body.mass).Forces(now, in.throttle, in.handbrake, hold);
  wheels_.Apply(body, forces, std::clamp(in.steer, -1.0f, 1.0f) * maxSteerAngle, Time::deltaTime);
  if (!crashed) KeepUpright(body);
  speed = now;
}

// A rider leans the bike into a turn, as far as the turn's pull asks, and back up out of it:
// a turn about the heading towards that lean.
void MotorbikeController::KeepUpright(Rigidbody& body) {
  Transform* t = body.transform();
  Vector3 forward = t->forward();
  float tilt = std::asin(std::clamp(Vector3::Dot(t->right(), Vector3::up()), -1.0f, 1.0f));
  lean = -tilt * Mathf::Rad2Deg;
  // The sideways pull of the turn (speed × rate of turn) against gravity sets the lean.
  float turning = Vector3::Dot(body.angularVelocity(), Vector3::up());
  float pull = speed * turning / -PhysicsWorld::kGravity.y;
  float limit = std::clamp(maxLean, 0.0f, 60.0f) * Mathf::Deg2Rad;
  float wanted = -std::clamp(std::atan(pull), -limit, limit);
  float rolling = Vector3::Dot(body.angularVelocity(), forward);
  body.AddAngularAcceleration(
      forward * -(kUprightRate * kUprightRate * (tilt - wanted) + 2 * kUprightRate * rolling));
}

std::pair<float, const GameObject*> MotorbikeController::StruckObstacle(
    const Rigidbody& body) const {
  std::pair<float, const GameObject*> hardest{0, nullptr};
  for (const BodyContact& c : body.contacts())
    if (c.isNew && c.other && !Harmless(*c.other->gameObject()) && c.speed > hardest.first)
      hardest = {c.speed, c.other->gameObject()};
  return hardest;
}

void MotorbikeController::Crash() {
  if (crashed) return;
  crashed = true;
  speed = 0;
  ThrowRider();
  onCrash.Invoke();
  if (gameObject()->activeInHierarchy()) StartCoroutine("Recover");
}

// The rider lands ahead of the bike, and stays there while the bike moves on. It goes to
// the bike's own parent, so that it stays part of the scene.
void MotorbikeController::ThrowRider() {
  Transform* r = rider.get();
  if (!r || !r->parent()) return;
  saddle_ = r->parent();
  seat_ = r->localPosition();
  seatRotation_ = r->localRotation();
  Vector3 landing = r->position() + transform()->forward() * 1.5f;
  if (Transform* holder = transform()->parent()) r->SetParent(holder, true);
  r->setPosition(landing);
}

Routine MotorbikeController::Recover() {
  co_await WaitForSeconds(recoverTime);
  PutRiderBack();
}

void MotorbikeController::PutRiderBack() {
  if (Transform* r = rider.get(); r && saddle_) {
    r->SetParent(saddle_.get(), false);
    r->setLocalPosition(seat_);
    r->setLocalRotation(seatRotation_);
  }
  saddle_ = nullptr;
  crashed = false;
}
