/*
 * Drives the main menu. The banner is requested in Awake, unless ad removal has been bought, and
 * the coin balance is written once in Start. The handlers toggle a panel or pass the work on to
 * the store, the ad service, the platform or a scene change.
 */
#include "menus/MainMenu.h"

#include "menus/SceneTransition.h"
#include "platform/input/Input.h"
#include "platform/runtime/Settings.h"
#include "platform/system/Application.h"
#include "progress/AdsRemoval.h"
#include "progress/Preferences.h"
#include "services/ButtonSound.h"
#include "services/MediationSdk.h"
#include "services/StoreManager.h"

namespace {
constexpr double kQuitSeconds = 0.6;  // lets the click be heard before the game goes
}

void MainMenu::Awake() {
  if (!AdsRemoval::Bought()) MediationSdk::Instance()->ShowBanner();
}

void MainMenu::Start() {
  // With CoinShow off, CoinText is not touched.
  if (CoinShow) CoinText->text = std::to_string(Preferences::Instance().Coin());
}

// Letting the key go does not hide the panel; ExitPaneFalse does that.
void MainMenu::Update() {
  // The device's back button, held: the panel comes back every frame until it is let go.
  if (Application::platform() == RuntimePlatform::Android && Input::GetKey(KeyCode::Escape))
    ExitPanel->SetActive(true);
}

void MainMenu::SettingPanelActive() {
  PlayButtonSound();
  SettingPanel->SetActive(true);
}

void MainMenu::SettingPanelDisable() {
  PlayButtonSound();
  SettingPanel->SetActive(false);
}

void MainMenu::LoadNextScene() {
  SceneTransition::Delayed(*this, LoadingPanel.get(), NextSceneName);
}

void MainMenu::MoreFun() {
  PlayButtonSound();
  Application::OpenURL(MediationSdk::Instance()->moreFunURL);
}

void MainMenu::RateUs() {
  PlayButtonSound();
  MediationSdk::Instance()->RateUs();
}

void MainMenu::ExitPanelFunction() {
  PlayButtonSound();
  ExitPanel->SetActive(true);
}

void MainMenu::QuitFunction() {
  PlayButtonSound();
  // The delay runs as a coroutine, so frames continue while the click sounds.
  StartCoroutine(QuitAfterClick());
}

Routine MainMenu::QuitAfterClick() {
  // The wait needs game time to be running: at time scale 0 it would not end.
  co_await WaitForSeconds(kQuitSeconds);
  Application::Quit();
}

void MainMenu::ExitPaneFalse() {
  PlayButtonSound();
  ExitPanel->SetActive(false);
}

void MainMenu::PrivacyPolicy() {
  Application::OpenURL(Settings::GetString("app.privacyPolicyUrl"));
}

void MainMenu::WatchAdsFunction() {
  StoreManager::Instance->ShowRewardedVideo();  // reward kind 0: 200 coins
}

void MainMenu::Removeads() {
  StoreManager::Instance->RemoveAds();
}
