// SmoothFollowCamera.h — the car's chase camera.
#pragma once
#include "platform/vehicles/FollowCamera.h"

class SmoothFollowCamera : public FollowCamera {
public:
  static void Describe(TypeBuilder<SmoothFollowCamera>& t) { t.Inherit<FollowCamera>(); }
};
