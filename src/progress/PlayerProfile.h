// PlayerProfile.h — one entry of the list a PlayerSelection instantiates from.
#pragma once
#include "platform/runtime/GameObject.h"

struct PlayerProfile {
  ObjectRef<GameObject> playerObject;  // template copied for the chosen entry

  static void Describe(TypeBuilder<PlayerProfile>& t) {
    t.Field<&PlayerProfile::playerObject>("playerObject");
  }
};
