#include "platform/vehicles/MotorbikeController.h"

#include "platform/runtime/Runtime.h"
#include "platform/vehicles/KinematicDrive.h"
#include "platform/vehicles/RiderSource.h"

namespace {
const RiderSource* FindRiderSource(GameObject* object) {
  for (Component* c : object->components())
    if (auto* source = dynamic_cast<const RiderSource*>(c)) return source;
  for (Transform* child : object->transform()->children())
    if (const RiderSource* source = FindRiderSource(child->gameObject())) return source;
  return nullptr;
}
}  // namespace

void MotorbikeController::Awake() {
  for (GameObject* root : Runtime::Get().roots())
    if (const RiderSource* source = FindRiderSource(root)) {
      if (Transform* t = source->Rider()) rider = t;
      return;
    }
}

void MotorbikeController::FixedUpdate() {
  DriveInput in = activeControl ? DriveInput::FromKeys() : DriveInput{};
  speed = KinematicDrive::Accelerate(speed, in.throttle, forwardSpeedLimit, backwardSpeedLimit,
                                     drivePower, Time::deltaTime);
  KinematicDrive::Move(transform(), speed, in.steer, steerSpeed, Time::deltaTime);
}

void MotorbikeController::Crash() {
  speed = 0;
  onCrash.Invoke();
}
