/*
 * Loads a fresh progress record on each update, so the text needs no change notification.
 */
#include "progress/CoinBalance.h"

#include <string>

#include "progress/Preferences.h"

void CoinBalance::Update() {
  if (coinText) coinText->text = std::to_string(Preferences::Instance().Coin());
}
