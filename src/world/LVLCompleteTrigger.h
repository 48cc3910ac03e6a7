// LVLCompleteTrigger.h — the goal of a level: a vehicle tagged "Bike" entering the volume
// shows the closing cut-scene and, 3 s later, completes the level's task.
#pragma once
#include "platform/runtime/Behaviour.h"

class LVLCompleteTrigger : public Behaviour {
public:
  ObjectRef<GameObject> endCutScene;  // the closing cut-scene

  static void Describe(TypeBuilder<LVLCompleteTrigger>& t) {
    t.Field<&LVLCompleteTrigger::endCutScene>("endCutScene")
        .Routine<&LVLCompleteTrigger::delay>("delay");
  }

protected:
  void OnTriggerEnter(Collider* other) override;

private:
  Routine delay();
};
