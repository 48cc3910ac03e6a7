/*
 * Stands a copy of the playerID entry at busTransform; Next and Previous both rebuild that same
 * entry.
 */
#include "menus/PlayerSelection.h"

#include "platform/runtime/TableEntry.h"

void PlayerSelection::Next() {
  Replace();
}

void PlayerSelection::Previous() {
  Replace();
}

void PlayerSelection::Replace() {
  // The old copy must go before Place overwrites OnBus, the reference through which it is
  // destroyed.
  DestroyImmediate(OnBus.get());
  Place();
}

void PlayerSelection::Place() {
  OnBus = Instantiate(TableEntry(playersData, playerID, "playersData").playerObject.get(),
                      busTransform->position(), busTransform->rotation());
}
