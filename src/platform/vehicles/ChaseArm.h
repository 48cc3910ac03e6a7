// ChaseArm.h — what keeps a chase camera honest: it pulls in along its arm from the vehicle
// when something solid stands between them (it never ends up inside a building), and it
// shakes for a moment when the vehicle's body takes a knock.
#pragma once
#include "platform/runtime/Math.h"

class Transform;

class ChaseArm {
public:
  static constexpr float kPivotHeight = 1.2f;  // m above the vehicle's origin: where the arm starts
  static constexpr float kClearance = 0.3f;    // m kept from what the arm meets

  // Where the camera may stand: `wanted`, or nearer the vehicle along the arm.
  static Vector3 Clear(Transform* vehicle, Vector3 wanted);
  // An offset that shakes the camera after a knock and dies away; called once a frame.
  Vector3 Shake(Transform* vehicle, float dt);

private:
  float strength_ = 0;  // m
  float phase_ = 0;
};
