// AreaTrigger.h — a city area: the thief entering it picks the busted cut-scene of that area.
#pragma once
#include "platform/runtime/Behaviour.h"

class AreaTrigger : public Behaviour {
public:
  ObjectRef<GameObject> BikeBustedScene;  // for a motorbike thief in this area
  ObjectRef<GameObject> CarBustedScene;   // for a car thief in this area

  static void Describe(TypeBuilder<AreaTrigger>& t) {
    t.Field<&AreaTrigger::BikeBustedScene>("BikeBustedScene")
        .Field<&AreaTrigger::CarBustedScene>("CarBustedScene");
  }

protected:
  void OnTriggerEnter(Collider* other) override;
};
