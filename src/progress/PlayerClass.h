// PlayerClass.h — one selectable character.
#pragma once
#include <string>

#include "platform/runtime/GameObject.h"

struct PlayerClass {
  std::string Name;                                     // shown as the character's name
  ObjectRef<GameObject> PlayerObject;                   // the model shown while browsing
  int PlayerPrice = 0;                                  // price in coins
  bool Locked = false;                                  // carried, not read
  float Handling = 0, Flying = 0, Brake = 0, Gear = 0;  // stat bars, 0..1
  // The vehicle the character drives (a prefab, say): with one, the Handling, Brake and Gear
  // bars come from its tuning.
  ObjectRef<GameObject> Vehicle;

  static void Describe(TypeBuilder<PlayerClass>& t) {
    t.Field<&PlayerClass::Name>("Name")
        .Field<&PlayerClass::PlayerObject>("PlayerObject")
        .Field<&PlayerClass::PlayerPrice>("PlayerPrice")
        .Field<&PlayerClass::Locked>("Locked")
        .Field<&PlayerClass::Handling>("Handling")
        .Field<&PlayerClass::Flying>("Flying")
        .Field<&PlayerClass::Brake>("Brake")
        .Field<&PlayerClass::Gear>("Gear")
        .Field<&PlayerClass::Vehicle>("Vehicle");
  }
};
