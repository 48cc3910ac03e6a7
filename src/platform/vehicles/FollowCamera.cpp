/*
 * Eases the camera towards its place behind the target, then shortens the arm, adds the shake and
 * aims.
 */
#include "platform/vehicles/FollowCamera.h"

#include "platform/vehicles/PlayerVehicle.h"

void FollowCamera::Start() {
  if (Transform* vehicle = PlayerVehicle::Current()) target = vehicle;
}

void FollowCamera::LateUpdate() {
  Transform* t = target.get();
  if (!t) return;
  Vector3 wanted = t->position() - t->forward() * distance + Vector3::up() * height;
  // The previous shake comes off first, or the easing would carry it on.
  Vector3 now = transform()->position() - shake_;
  Vector3 next = damping > 0 ? Vector3::Lerp(now, wanted, damping * Time::deltaTime) : wanted;
  shake_ = arm_.Shake(t, Time::deltaTime);
  transform()->setPosition(ChaseArm::Clear(t, next) + shake_);
  transform()->LookAt(t);
}
