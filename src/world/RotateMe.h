// RotateMe.h — spins a prop about its own axes by a fixed number of degrees every frame.
#pragma once
#include "platform/runtime/Behaviour.h"

class RotateMe : public Behaviour {
public:
  float X_Value = 0, Y_Value = 0, Z_Value = 0;  // degrees per frame

  static void Describe(TypeBuilder<RotateMe>& t) {
    t.Field<&RotateMe::X_Value>("X_Value")
        .Field<&RotateMe::Y_Value>("Y_Value")
        .Field<&RotateMe::Z_Value>("Z_Value");
  }

protected:
  void Update() override { transform()->Rotate(Vector3{X_Value, Y_Value, Z_Value}); }
};
