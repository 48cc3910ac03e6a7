// CoinBalance.h — the coin balance on a screen that earns coins: its text follows the
// progress record's coins frame by frame (a coin picked up, a reward paid, a pack bought).
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"

class CoinBalance : public Behaviour {
public:
  ObjectRef<Text> coinText;  // the balance, in decimal

  static void Describe(TypeBuilder<CoinBalance>& t) { t.Field<&CoinBalance::coinText>("coinText"); }

protected:
  void Update() override;
};
