#include "menus/ModeManager.h"

#include "platform/runtime/SceneManager.h"
#include "progress/AdsRemoval.h"
#include "services/MediationSdk.h"
#include "services/StoreManager.h"

void ModeManager::Awake() {
  if (!AdsRemoval::Bought()) MediationSdk::Instance()->ShowInterstitial();
}

void ModeManager::Mode(int no) {
  modeNo = no;
  next->interactable = true;
}

void ModeManager::Next() {
  // Free roaming (2) and any number that is not a mode go straight to the level.
  bool picksCharacter = modeNo == 0 || modeNo == 1 || modeNo == 3;
  SceneManager::LoadScene(picksCharacter ? "CharacterSelection" : "LoadingScene");
}

void ModeManager::Back() {
  SceneManager::LoadScene("MainMenu");
}

void ModeManager::ShowRewarded() {
  StoreManager::Instance->ShowRewardedVideo();  // reward kind 0: 200 coins
}
