// GameplayScene.h — the level tests' fixture: the gameplay scene started for a play mode, a
// level and a character. The scenes a level leaves for are small stand-ins, so a test can
// tell which one was loaded.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "menus/ModeManager.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/GameManager.h"
#include "progress/Preferences.h"
#include "support/SceneTest.h"

class GameplayScene : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    gameData_ = Runtime::Get().dataDir();
    Runtime::Get().SetDataDir(TestsDir() / "level/fixtures/data");
    LocalAnalytics::Get().ClearEvents();
  }
  void TearDown() override {
    Runtime::Get().SetDataDir(gameData_);
    SceneTestBase::TearDown();
  }

  // Sets the run state, loads the scene and runs its first frame, where the starts happen.
  void Play(int mode, int level = 0, int player = 0) {
    LoadLevel(mode, level, player);
    Frames(1);
  }
  // The same without the first frame, for changing the scene's data before it starts.
  void LoadLevel(int mode, int level = 0, int player = 0) {
    ModeManager::modeNo = mode;
    GameManager::Instance().CurrentLevel = level;
    GameManager::Instance().CurrentPlayer = player;
    LoadFixture("level/fixtures/gameplay.json");
  }

  std::string TextOf(const std::string& path) { return Get<std::string>(path, "Text.text"); }
  bool Interactable(const std::string& path) { return Get<bool>(path, "Button.interactable"); }
  Vector3 PositionOf(const std::string& path) { return Find(path)->transform()->position(); }
  float Countdown() { return Get<float>("/Level", "GameController.timercount"); }
  const std::string& LoadedScene() { return Runtime::Get().activeSceneName(); }

  static void RewardedReady(bool ready) { LocalAdNetwork::Get().SetReady(AdSlot::Rewarded, ready); }
  static void RemoveAds(int flag) { KeyValueStore::Instance().SetInt("RemoveAds", flag); }
  static Preferences Progress() { return Preferences::Instance(); }
  static int Logged(const std::string& event) {
    auto events = LocalAnalytics::Get().events();
    return int(std::count_if(events.begin(), events.end(),
                             [&](const AnalyticsEvent& e) { return e.name == event; }));
  }

  // Types the briefing out, then presses start.
  void StartDriving() {
    Advance(3);
    Press("/Canvas/DescriptionPanel/StartGameButton");
  }

private:
  std::filesystem::path gameData_;
};
