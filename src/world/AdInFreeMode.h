// AdInFreeMode.h — a pickup that shows an instruction and, 5 s later, offers a rewarded
// advertisement worth 200 coins.
#pragma once
#include "platform/runtime/Behaviour.h"

class AdInFreeMode : public Behaviour {
public:
  ObjectRef<GameObject> instruction;  // shown for the 5 s before the offer

  static void Describe(TypeBuilder<AdInFreeMode>& t) {
    t.Field<&AdInFreeMode::instruction>("instruction")
        .Routine<&AdInFreeMode::delayInAd>("delayInAd");
  }

protected:
  void OnTriggerEnter(Collider* other) override;

private:
  Routine delayInAd();
};
