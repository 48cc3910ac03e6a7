#include "platform/vehicles/MotorbikeController.h"

#include <algorithm>

#include "platform/physics/Rigidbody.h"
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

constexpr float kUprightRate = 8;  // 1/s: how briskly the bike rights itself
}  // namespace

bool MotorbikeController::Harmless(const GameObject& object) const {
  return std::find(harmlessTags.begin(), harmlessTags.end(), object.tag) != harmlessTags.end();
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
  // The speed before this step's contacts is the speed of the impact.
  if (!crashed && std::abs(speed) >= crashSpeed && StruckObstacle(body)) Crash();
  WheelDrive layout = WheelDrive::Motorbike(wheelBase, wheelHeight);
  if (wheels_.wheels.size() != 2 || wheels_.wheels[0].mount != layout.wheels[0].mount)
    wheels_ = layout;
  DriveInput in = RiderInput();
  float now = WheelDrive::ForwardSpeed(body);
  DriveForces forces = WheelDrive::Control(now, in.throttle, forwardSpeedLimit, backwardSpeedLimit,
                                           drivePower, body.mass);
  wheels_.Apply(body, forces, std::clamp(in.steer, -1.0f, 1.0f) * maxSteerAngle, Time::deltaTime);
  if (!crashed) KeepUpright(body);
  speed = now;
}

// A rider leans the bike back up: a turn about the heading that cancels the tilt.
void MotorbikeController::KeepUpright(Rigidbody& body) {
  Transform* t = body.transform();
  Vector3 forward = t->forward();
  float tilt = std::asin(std::clamp(Vector3::Dot(t->right(), Vector3::up()), -1.0f, 1.0f));
  float rolling = Vector3::Dot(body.angularVelocity(), forward);
  body.AddAngularAcceleration(forward *
                              -(kUprightRate * kUprightRate * tilt + 2 * kUprightRate * rolling));
}

bool MotorbikeController::StruckObstacle(const Rigidbody& body) const {
  for (const BodyContact& c : body.contacts())
    if (c.isNew && c.other && !Harmless(*c.other->gameObject())) return true;
  return false;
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
  seat_ = r->localPosition;
  seatRotation_ = r->localRotation;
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
    r->localPosition = seat_;
    r->localRotation = seatRotation_;
  }
  saddle_ = nullptr;
  crashed = false;
}
