// HelicopterCamera.h — the helicopter's chase camera: further back and higher than a car's.
#pragma once
#include "platform/vehicles/FollowCamera.h"

class HelicopterCamera : public FollowCamera {
public:
  HelicopterCamera() {
    distance = 12;
    height = 6;
  }
  static void Describe(TypeBuilder<HelicopterCamera>& t) { t.Inherit<FollowCamera>(); }
};
