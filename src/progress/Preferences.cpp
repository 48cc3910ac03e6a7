/*
 * Copies six integers between a record and the key-value store. Records are independent copies:
 * one loaded earlier does not see later changes, and saving it writes its old values back.
 */
#include "progress/Preferences.h"

#include <string>

#include "platform/storage/KeyValueStore.h"
#include "progress/GameManager.h"

namespace {
// The key follows the chosen character, "PlayerLocked2" for index 2, so load and save a record
// under the same CurrentPlayer.
std::string PlayerLockedKey() {
  return "PlayerLocked" + std::to_string(GameManager::Instance().CurrentPlayer);
}
}  // namespace

Preferences Preferences::Instance() {
  Preferences p;
  p.Load();
  return p;
}

void Preferences::Load() {
  const KeyValueStore& store = KeyValueStore::Instance();
  _coin = store.GetInt("Coin", 0);
  _sound = store.GetInt("Sound", 0);
  _music = store.GetInt("Music", 0);
  _playerLocked = store.GetInt(PlayerLockedKey(), 0);
  _level = store.GetInt("Level", 0);
  _unlockLevel = store.GetInt("UnlockLevel", 0);
}

void Preferences::Save() {
  KeyValueStore::Instance().SetInts({{"Coin", _coin},
                                     {"Sound", _sound},
                                     {"Music", _music},
                                     {PlayerLockedKey(), _playerLocked},
                                     {"Level", _level},
                                     {"UnlockLevel", _unlockLevel}});
}

void Preferences::Reset() {
  KeyValueStore& store = KeyValueStore::Instance();
  // This also erases the "RemoveAds" entry and the lock values of all characters, as they share
  // this store.
  store.DeleteAll();
  store.Save();
  Load();
}
