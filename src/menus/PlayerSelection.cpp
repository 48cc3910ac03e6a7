#include "menus/PlayerSelection.h"

#include <stdexcept>
#include <string>

void PlayerSelection::Next() {
  Replace();
}

void PlayerSelection::Previous() {
  Replace();
}

void PlayerSelection::Replace() {
  DestroyImmediate(OnBus.get());
  Place();
}

void PlayerSelection::Place() {
  if (playerID < 0 || size_t(playerID) >= playersData.size())
    throw std::out_of_range("playersData has no entry " + std::to_string(playerID));
  OnBus = Instantiate(playersData[size_t(playerID)].playerObject.get(), busTransform->position(),
                      busTransform->rotation());
}
