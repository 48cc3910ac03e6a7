// MainMenu.h — the main menu: coin balance, standard banner, settings and exit panels, the
// way on to the mode selection, and the store, other-games, privacy, reward and ad-removal
// controls.
#pragma once
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"

class MainMenu : public Behaviour {
public:
  std::string NextSceneName;  // the mode selection scene
  ObjectRef<GameObject> LoadingPanel;
  ObjectRef<GameObject> ExitPanel;
  ObjectRef<GameObject> SettingPanel;
  ObjectRef<GameObject> PopUpPanel;  // scene content; no operation reads it
  bool CoinShow = false;             // write the balance into CoinText at start
  ObjectRef<Text> CoinText;
  int AddReward = 200;  // carried; the shop fixes the coins of a rewarded advertisement

  void SettingPanelActive();
  void SettingPanelDisable();
  void LoadNextScene();
  void MoreFun();
  void RateUs();
  void ExitPanelFunction();
  void QuitFunction();
  void ExitPaneFalse();
  void PrivacyPolicy();
  void WatchAdsFunction();
  void Removeads();

  static void Describe(TypeBuilder<MainMenu>& t) {
    t.Field<&MainMenu::NextSceneName>("NextSceneName")
        .Field<&MainMenu::LoadingPanel>("LoadingPanel")
        .Field<&MainMenu::ExitPanel>("ExitPanel")
        .Field<&MainMenu::SettingPanel>("SettingPanel")
        .Field<&MainMenu::PopUpPanel>("PopUpPanel")
        .Field<&MainMenu::CoinShow>("CoinShow")
        .Field<&MainMenu::CoinText>("CoinText")
        .Field<&MainMenu::AddReward>("AddReward")
        .Method<&MainMenu::SettingPanelActive>("SettingPanelActive")
        .Method<&MainMenu::SettingPanelDisable>("SettingPanelDisable")
        .Method<&MainMenu::LoadNextScene>("LoadNextScene")
        .Method<&MainMenu::MoreFun>("MoreFun")
        .Method<&MainMenu::RateUs>("RateUs")
        .Method<&MainMenu::ExitPanelFunction>("ExitPanelFunction")
        .Method<&MainMenu::QuitFunction>("QuitFunction")
        .Method<&MainMenu::ExitPaneFalse>("ExitPaneFalse")
        .Method<&MainMenu::PrivacyPolicy>("PrivacyPolicy")
        .Method<&MainMenu::WatchAdsFunction>("WatchAdsFunction")
        .Method<&MainMenu::Removeads>("Removeads");
  }

protected:
  void Awake() override;
  void Start() override;
  void Update() override;

private:
  Routine QuitAfterClick();
};
