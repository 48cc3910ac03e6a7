// WheelMover.h — turns a wheel about the chosen own axes, x then y then z, by direction ×
// turnSpeed degrees every frame.
#pragma once
#include "platform/runtime/Behaviour.h"

class WheelMover : public Behaviour {
public:
  float turnSpeed = 10;  // degrees per frame
  float direction = 1;   // -1 turns the other way
  bool X = false, Y = false, Z = false;

  static void Describe(TypeBuilder<WheelMover>& t) {
    t.Field<&WheelMover::turnSpeed>("turnSpeed")
        .Field<&WheelMover::direction>("direction")
        .Field<&WheelMover::X>("X")
        .Field<&WheelMover::Y>("Y")
        .Field<&WheelMover::Z>("Z");
  }

protected:
  void Update() override;
};
