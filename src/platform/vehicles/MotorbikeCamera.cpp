/*
 * Settles on a bike at start, then places the camera after each frame's updates.
 */
#include "platform/vehicles/MotorbikeCamera.h"

#include "platform/vehicles/PlayerVehicle.h"

void MotorbikeCamera::Start() {
  int chosen = PlayerVehicle::Character();
  // A bad index or an empty entry leaves the target as it was set.
  if (chosen >= 0 && chosen < int(bikes.size()) && bikes[chosen]) target = bikes[chosen];
}

void MotorbikeCamera::LateUpdate() {
  Transform* bike = target.get();
  if (!bike || viewIndex < 0 || viewIndex >= int(viewPoints.size())) return;
  transform()->setPosition(ChaseArm::Clear(bike, bike->TransformPoint(viewPoints[viewIndex])) +
                           arm_.Shake(bike, Time::deltaTime));
  transform()->LookAt(bike);
}
