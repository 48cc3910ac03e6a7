// DestroyFunction.h — removes its object on cue, from an animation event or a control.
#pragma once
#include "platform/runtime/Behaviour.h"

class DestroyFunction : public Behaviour {
public:
  void Destroyer() { Destroy(gameObject()); }

  static void Describe(TypeBuilder<DestroyFunction>& t) {
    t.Method<&DestroyFunction::Destroyer>("Destroyer");
  }
};
