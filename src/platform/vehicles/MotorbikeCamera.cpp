#include "platform/vehicles/MotorbikeCamera.h"

#include "platform/vehicles/PlayerVehicle.h"

void MotorbikeCamera::Start() {
  int chosen = PlayerVehicle::Character();
  if (chosen >= 0 && chosen < int(bikes.size()) && bikes[chosen]) target = bikes[chosen];
}

void MotorbikeCamera::LateUpdate() {
  Transform* bike = target.get();
  if (!bike || viewIndex < 0 || viewIndex >= int(viewPoints.size())) return;
  transform()->setPosition(bike->TransformPoint(viewPoints[viewIndex]));
  transform()->LookAt(bike);
}
