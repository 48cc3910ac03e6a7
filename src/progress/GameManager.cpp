/*
 * Holds the single run state and changes coins through the stored record.
 */
#include "progress/GameManager.h"

#include "progress/Preferences.h"

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

int GameManager::AddCoin(int coin) {
  Preferences p = Preferences::Instance();
  // SetCoin writes the whole record back, so it is loaded just before to keep the other values
  // current.
  p.SetCoin(p.Coin() + coin);
  return Preferences::Instance().Coin();
}

int GameManager::SubCoin(int coin) {
  Preferences p = Preferences::Instance();
  p.SetCoin(p.Coin() - coin);
  return Preferences::Instance().Coin();
}
