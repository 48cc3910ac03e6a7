/*
 * Buy writes 1 under the same key Bought reads; any other stored value counts as not bought.
 */
#include "progress/AdsRemoval.h"

#include "platform/storage/KeyValueStore.h"

namespace {
constexpr const char* kKey = "RemoveAds";
}

bool AdsRemoval::Bought() {
  return KeyValueStore::Instance().GetInt(kKey) == 1;
}

void AdsRemoval::Buy() {
  KeyValueStore::Instance().SetInt(kKey, 1);
}
