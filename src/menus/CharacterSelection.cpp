/*
 * Runs the character screen around one browsing index, CurrentPlayer. Next and Previous move it
 * through BrowseTo, which swaps the visible model and has ShowCharacter refresh price, stats and
 * lock state. The index is copied into GameManager before ownership is read or written, because
 * Preferences keeps ownership under the run state's character. Buying checks the coins, records
 * ownership, deducts the price and switches the controls to their owned state; Select then leads
 * on to the next scene.
 */
#include "menus/CharacterSelection.h"

#include "menus/ModeManager.h"
#include "menus/SceneTransition.h"
#include "menus/StatBars.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/TableEntry.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/GameManager.h"
#include "progress/Preferences.h"
#include "services/ButtonSound.h"
#include "services/MediationSdk.h"
#include "services/StoreManager.h"

namespace {
constexpr int kUnlockAllCount = 7;  // the characters that unlockAllHelicopter covers

// Index 3 gives "PlayerLocked3"; despite the name, a stored 1 means owned.
std::string OwnershipKey(int index) {
  return "PlayerLocked" + std::to_string(index);
}
}  // namespace

void CharacterSelection::Start() {
  // A Music value of 0 means the music plays; any other value stops it.
  if (Preferences::Instance().Music() != 0) {
    BgMusic->Stop();
  } else {
    BgMusic->Play();
  }
  // The first opening after installation gives the player the first character.
  KeyValueStore& store = KeyValueStore::Instance();
  if (store.GetInt(OwnershipKey(0), 0) == 0) store.SetInt(OwnershipKey(0), 1);
  // A later visit may open on any character: browsing stops only at the ends.
  PreviousButton->interactable = CurrentPlayer > 0;
  if (CurrentPlayer >= int(playerclass.size()) - 1) NextButton->interactable = false;
  ShowCharacter(CurrentPlayer);
  MediationSdk::Instance()->OnPlayerSelectionEvent();
}

void CharacterSelection::Next() {
  PlayButtonSound();
  BrowseTo(CurrentPlayer + 1);
  // BrowseTo has already moved the index, so this tests the new position: with 7 characters,
  // arriving at 6 disables the button.
  if (CurrentPlayer >= int(playerclass.size()) - 1) NextButton->interactable = false;
  PreviousButton->interactable = true;
}

void CharacterSelection::Previous() {
  PlayButtonSound();
  BrowseTo(CurrentPlayer - 1);
  if (CurrentPlayer <= 0) PreviousButton->interactable = false;
  NextButton->interactable = true;
}

void CharacterSelection::BuyPlayer() {
  PlayButtonSound();
  const int price = Character(CurrentPlayer).PlayerPrice;
  // A balance equal to the price is enough; with less, nothing is charged or recorded.
  if (Preferences::Instance().Coin() < price) {
    StoreManager::Instance->ShowMessage("You don't have sufficient balance!");
    return;
  }
  // Ownership is written under the run state's character: make sure it is the shown one.
  GameManager::Instance().CurrentPlayer = CurrentPlayer;
  Preferences::Instance().SetPlayerLocked(1);
  int balance = GameManager::Instance().SubCoin(price);
  StoreManager::Instance->CoinText->text = std::to_string(balance);
  ShowOwned(true);
  StoreManager::Instance->ShowMessage("Player Unlocked Successfully!");
}

void CharacterSelection::Select() {
  PlayButtonSound();
  GameManager::Instance().CurrentPlayer = CurrentPlayer;
  LoadNextScene();
}

void CharacterSelection::LoadNextScene() {
  SceneTransition::Delayed(*this, LoadingPanel.get(), NextSceneName);
}

void CharacterSelection::LoadPreviousScene() {
  SceneTransition::Delayed(*this, LoadingPanel.get(), PreviousSceneName);
}

void CharacterSelection::NextBtn() {
  // Modes 0 and 3 skip the level selection.
  bool fixedMission = ModeManager::modeNo == 0 || ModeManager::modeNo == 3;
  SceneManager::LoadScene(fixedMission ? "LoadingScene" : "LevelSelection");
}

void CharacterSelection::WatchAdsFunction() {
  StoreManager::Instance->ShowRewardedVideo();  // reward kind 0: 200 coins
}

// Writes the ownership keys of characters 0 to 6 directly, so the run state's character does not
// have to change for each one.
void CharacterSelection::unlockAllHelicopter() {
  KeyValueStore& store = KeyValueStore::Instance();
  for (int n = 0; n < kUnlockAllCount; ++n) {
    store.SetInt(OwnershipKey(n), 1);
    store.Save();
  }
}

void CharacterSelection::DetailSetF(int value) {
  PlayerClass& c = Character(value);
  // Stats read from the vehicle overwrite the table entry before the bars are filled; without a
  // vehicle or readable stats the configured values stand. Flying is not among them and comes from
  // the table.
  if (std::optional<StatBars> bars = c.Vehicle ? StatBars::Of(*c.Vehicle) : std::nullopt) {
    c.Handling = bars->handling;
    c.Brake = bars->brake;
    c.Gear = bars->gear;
  }
  NameText->text = c.Name;
  HandlinglBar->setFillAmount(c.Handling);
  FlyingBar->setFillAmount(c.Flying);
  BrakeBar->setFillAmount(c.Brake);
  GearBar->setFillAmount(c.Gear);
}

PlayerClass& CharacterSelection::Character(int index) {
  return TableEntry(playerclass, index, "playerclass");
}

void CharacterSelection::BrowseTo(int index) {
  Character(index);  // an index outside the table changes nothing
  // The old model has to be hidden while CurrentPlayer still names it; after the assignment below
  // it could no longer be found.
  Character(CurrentPlayer).PlayerObject->SetActive(false);
  CurrentPlayer = index;
  ShowCharacter(index);
}

void CharacterSelection::ShowCharacter(int index) {
  PlayerClass& c = Character(index);
  c.PlayerObject->SetActive(true);
  BuyPriceText->text = std::to_string(c.PlayerPrice);
  DetailSetF(index);
  // PlayerLocked below answers for the run state's character, so the index must be copied first.
  GameManager::Instance().CurrentPlayer = index;
  ShowOwned(Preferences::Instance().PlayerLocked() == 1);
}

void CharacterSelection::ShowOwned(bool owned) {
  BuyPriceObj->SetActive(!owned);
  LockImage->gameObject()->SetActive(!owned);
  BuyButton->SetActive(!owned);
  SelectButton->SetActive(owned);
}
