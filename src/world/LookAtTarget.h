// LookAtTarget.h — turns its object towards a target every frame; one second after it starts
// the target becomes the object tagged "Enemy". A police chase sets the target as well.
#pragma once
#include "platform/runtime/Behaviour.h"

class LookAtTarget : public Behaviour {
public:
  ObjectRef<Transform> Target;

  static void Describe(TypeBuilder<LookAtTarget>& t) {
    t.Field<&LookAtTarget::Target>("Target").Routine<&LookAtTarget::FindEnemy>("FindEnemy");
  }

protected:
  void Start() override { StartCoroutine("FindEnemy"); }
  void Update() override;

private:
  Routine FindEnemy();
};
