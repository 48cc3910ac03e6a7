// LookAtScript.h — turns its object towards a target every frame.
#pragma once
#include "platform/runtime/Behaviour.h"

class LookAtScript : public Behaviour {
public:
  ObjectRef<Transform> Target;

  static void Describe(TypeBuilder<LookAtScript>& t) { t.Field<&LookAtScript::Target>("Target"); }

protected:
  void Update() override;
};
