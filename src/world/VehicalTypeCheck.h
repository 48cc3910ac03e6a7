// VehicalTypeCheck.h — on the player's vehicle: driving into water fails the level.
#pragma once
#include "platform/runtime/Behaviour.h"

class VehicalTypeCheck : public Behaviour {
public:
  static void Describe(TypeBuilder<VehicalTypeCheck>&) {}

protected:
  void OnTriggerEnter(Collider* other) override;
};
