// ProgressRecords.h — configuration records of the menu and shop screens, set per scene.
#pragma once
#include <string>

#include "platform/media/AudioClip.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

// One selectable character.
struct PlayerClass {
  std::string Name;                                     // shown as the character's name
  ObjectRef<GameObject> PlayerObject;                   // the model shown while browsing
  int PlayerPrice = 0;                                  // price in coins
  bool Locked = false;                                  // carried, not read
  float Handling = 0, Flying = 0, Brake = 0, Gear = 0;  // stat bars, 0..1

  static void Describe(TypeBuilder<PlayerClass>& t) {
    t.Field<&PlayerClass::Name>("Name")
        .Field<&PlayerClass::PlayerObject>("PlayerObject")
        .Field<&PlayerClass::PlayerPrice>("PlayerPrice")
        .Field<&PlayerClass::Locked>("Locked")
        .Field<&PlayerClass::Handling>("Handling")
        .Field<&PlayerClass::Flying>("Flying")
        .Field<&PlayerClass::Brake>("Brake")
        .Field<&PlayerClass::Gear>("Gear");
  }
};

// One entry of the list a PlayerSelection instantiates from.
struct PlayerProfile {
  ObjectRef<GameObject> playerObject;  // template copied for the chosen entry

  static void Describe(TypeBuilder<PlayerProfile>& t) {
    t.Field<&PlayerProfile::playerObject>("playerObject");
  }
};

// One coin pack of the shop.
struct StoreItem {
  ObjectRef<Text> GetAmountText;  // shows GetAmount + " Coins"
  int GetAmount = 0;              // coins granted
  ObjectRef<Text> BuyAmountText;  // shows BuyAmount + "$"
  std::string BuyAmount;          // price without currency sign

  static void Describe(TypeBuilder<StoreItem>& t) {
    t.Field<&StoreItem::GetAmountText>("GetAmountText")
        .Field<&StoreItem::GetAmount>("GetAmount")
        .Field<&StoreItem::BuyAmountText>("BuyAmountText")
        .Field<&StoreItem::BuyAmount>("BuyAmount");
  }
};

// One button sound.
struct SoundSubClass {
  std::string ClipName;           // a label, not read
  AssetRef<AudioClip> SoundClip;  // the clip to play

  static void Describe(TypeBuilder<SoundSubClass>& t) {
    t.Field<&SoundSubClass::ClipName>("ClipName").Field<&SoundSubClass::SoundClip>("SoundClip");
  }
};
