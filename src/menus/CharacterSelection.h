// CharacterSelection.h — the character screen: browse the characters with their stats, buy a
// locked one with coins, and go on with an owned one. Ownership is the store's
// "PlayerLocked<N>" holding exactly 1.
#pragma once
#include <string>
#include <vector>

#include "platform/media/AudioSource.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayerClass.h"

class CharacterSelection : public Behaviour {
public:
  static inline ObjectRef<CharacterSelection> Instance;  // the open screen
  static inline int CurrentPlayer = 0;                   // browsing index; survives scene loads

  std::string PreviousSceneName;  // loaded by LoadPreviousScene
  std::string NextSceneName;      // loaded by Select
  int AddReward = 200;            // carried; no operation reads it
  ObjectRef<Image> LockImage;     // its object shows for a locked character
  ObjectRef<Text> NameText;
  ObjectRef<GameObject> SelectButton;  // shown for an owned character
  ObjectRef<GameObject> BuyButton;     // shown for a locked character
  ObjectRef<Button> PreviousButton;
  ObjectRef<Button> NextButton;
  ObjectRef<Text> BuyPriceText;
  ObjectRef<GameObject> BuyPriceObj;  // shown for a locked character
  ObjectRef<GameObject> LoadingPanel;
  ObjectRef<Image> HandlinglBar;
  ObjectRef<Image> FlyingBar;
  ObjectRef<Image> BrakeBar;
  ObjectRef<Image> GearBar;
  std::vector<PlayerClass> playerclass;  // in browsing order; index N is character N
  ObjectRef<AudioSource> BgMusic;

  void Next();
  void Previous();
  void BuyPlayer();
  void Select();
  void LoadNextScene();
  void LoadPreviousScene();
  void NextBtn();
  void WatchAdsFunction();
  void unlockAllHelicopter();
  void DetailSetF(int value);

  static void Describe(TypeBuilder<CharacterSelection>& t) {
    t.Field<&CharacterSelection::PreviousSceneName>("PreviousSceneName")
        .Field<&CharacterSelection::NextSceneName>("NextSceneName")
        .Field<&CharacterSelection::AddReward>("AddReward")
        .Field<&CharacterSelection::LockImage>("LockImage")
        .Field<&CharacterSelection::NameText>("NameText")
        .Field<&CharacterSelection::SelectButton>("SelectButton")
        .Field<&CharacterSelection::BuyButton>("BuyButton")
        .Field<&CharacterSelection::PreviousButton>("PreviousButton")
        .Field<&CharacterSelection::NextButton>("NextButton")
        .Field<&CharacterSelection::BuyPriceText>("BuyPriceText")
        .Field<&CharacterSelection::BuyPriceObj>("BuyPriceObj")
        .Field<&CharacterSelection::LoadingPanel>("LoadingPanel")
        .Field<&CharacterSelection::HandlinglBar>("HandlinglBar")
        .Field<&CharacterSelection::FlyingBar>("FlyingBar")
        .Field<&CharacterSelection::BrakeBar>("BrakeBar")
        .Field<&CharacterSelection::GearBar>("GearBar")
        .Field<&CharacterSelection::playerclass>("playerclass")
        .Field<&CharacterSelection::BgMusic>("BgMusic")
        .Method<&CharacterSelection::Next>("Next")
        .Method<&CharacterSelection::Previous>("Previous")
        .Method<&CharacterSelection::BuyPlayer>("BuyPlayer")
        .Method<&CharacterSelection::Select>("Select")
        .Method<&CharacterSelection::LoadNextScene>("LoadNextScene")
        .Method<&CharacterSelection::LoadPreviousScene>("LoadPreviousScene")
        .Method<&CharacterSelection::NextBtn>("NextBtn")
        .Method<&CharacterSelection::WatchAdsFunction>("WatchAdsFunction")
        .Method<&CharacterSelection::unlockAllHelicopter>("unlockAllHelicopter")
        .Method<&CharacterSelection::DetailSetF>("DetailSetF");
  }

protected:
  void Awake() override { Instance = this; }
  void Start() override;

private:
  PlayerClass& Character(int index);
  void BrowseTo(int index);
  // Shows character `index` with its price, stats and display state; the run state follows.
  void ShowCharacter(int index);
  void ShowOwned(bool owned);
};
