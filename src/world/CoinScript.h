// CoinScript.h — a coin pickup: the player's vehicle touching it earns 10 coins; the coin and
// its volume are gone for respawanTime seconds, then back. Once a goal is reached or the level
// is lost (until a revive), a coin is left where it is and pays nothing.
#pragma once
#include "platform/runtime/Behaviour.h"

class CoinScript : public Behaviour {
public:
  ObjectRef<GameObject> coin;  // the visible coin
  float respawanTime = 5;      // seconds until the coin is back

  static void Describe(TypeBuilder<CoinScript>& t) {
    t.Field<&CoinScript::coin>("coin")
        .Field<&CoinScript::respawanTime>("respawanTime")
        .Routine<&CoinScript::delay>("delay");
  }

protected:
  void OnTriggerEnter(Collider* other) override;

private:
  Routine delay();
};
