// ArrowScript.h — a pointer that turns every frame towards the level's target, the object
// tagged "Enemy" when the pointer starts.
#pragma once
#include "platform/runtime/Behaviour.h"

class ArrowScript : public Behaviour {
public:
  ObjectRef<GameObject> Target;  // found at start

  static void Describe(TypeBuilder<ArrowScript>& t) { t.Field<&ArrowScript::Target>("Target"); }

protected:
  void Start() override;
  void Update() override;
};
