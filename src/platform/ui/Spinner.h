// Spinner.h — a ring of dots turning on a waiting screen, so that it plainly has not stopped.
// The window draws it in the object's rectangle.
#pragma once
#include "platform/runtime/Behaviour.h"

class Spinner : public Behaviour {
public:
  float speed = 300;  // degrees per second of game time
  Color color{1, 1, 1, 1};
  float angle = 0;  // degrees, clockwise

  static void Describe(TypeBuilder<Spinner>& t) {
    t.Field<&Spinner::speed>("speed").Field<&Spinner::color>("color").Field<&Spinner::angle>(
        "angle");
  }

protected:
  void Update() override;
};
