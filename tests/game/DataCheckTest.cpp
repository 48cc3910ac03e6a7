/*
 * Runs the data check once per test over a fixture folder and looks for expected phrases in the
 * text it prints. SetUp points the runtime and the settings at the fixture, runs the check and
 * keeps both the returned count and the report; the tests only read these. TearDown puts the real
 * folder and settings back. Scene problems are looked up through Reports, which ties a phrase to a
 * scene file, while settings problems are searched for in the whole report.
 */
#include <sstream>

#include "game/DataCheck.h"
#include "platform/runtime/Settings.h"
#include "support/SceneTest.h"

// The check run over a small data folder in which every rule finds something.
class DataCheckTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    // Remembered before the switch, since TearDown has no other record of the real folder.
    real_ = Runtime::Get().dataDir();
    Runtime::Get().SetDataDir(TestsDir() / "game/fixtures/data");
    // Changing the folder is followed by an explicit load, so that the check runs with the
    // fixture's settings.
    Settings::Load(Runtime::Get().dataDir() / "settings.json");
    problems_ = DataCheck::Run(out_);
    report_ = out_.str();
  }
  // The folder and settings are reached through static calls and are not members of the fixture,
  // so both are restored by hand before the base tears down.
  void TearDown() override {
    Runtime::Get().SetDataDir(real_);
    Settings::Load(real_ / "settings.json");
    SceneTestBase::TearDown();
  }
  // A line that names this scene file, then holds `text` (object path, field, message).
  bool Reports(const std::string& scene, const std::string& text) const {
    std::istringstream lines(report_);
    // Going line by line keeps a scene named in one problem from being paired with the message of
    // another.
    for (std::string line; std::getline(lines, line);)
      if (line.find("scenes/" + scene + ".json") != std::string::npos &&
          line.find(text) != std::string::npos)
        return true;
    return false;
  }

  std::filesystem::path real_;
  std::ostringstream out_;
  std::string report_;
  int problems_ = 0;
};

TEST_F(DataCheckTest, CountsEveryProblemItPrints) {
  // Without this a run that found nothing could pass by printing a total of 0.
  EXPECT_GT(problems_, 0) << report_;
  EXPECT_NE(report_.find(std::to_string(problems_) + " problems\n"), std::string::npos) << report_;
}

TEST_F(DataCheckTest, SceneGraph) {
  EXPECT_NE(report_.find("settings.json: scenes.modeSelection: no scene \"Modes\""),
            std::string::npos)
      << report_;
  EXPECT_TRUE(Reports("GamePlayMain", "missing: the game loads the scene \"GamePlayMain\""));
  EXPECT_TRUE(Reports("Consent", "/Consent: GDPRScript.SplashScreen: \"../SplashScene\" is not"));
  EXPECT_TRUE(Reports("Consent", "holds no StoreManager"));
  EXPECT_TRUE(Reports("MainMenu", "/Menu: MainMenu.NextSceneName: no scene \"Nowhere\""));
  // The settings' mode selection scene \"Modes\" does not exist, and the menu's \"Nowhere\"
  // neither exists nor equals it, so the menu's field is reported on two counts.
  EXPECT_TRUE(Reports("MainMenu", "is not the mode selection scene \"Modes\""));
}

TEST_F(DataCheckTest, Controls) {
  EXPECT_TRUE(Reports("MainMenu", "/Canvas/Play: Button.onClick: the control is bound to nothing"));
  EXPECT_TRUE(Reports("MainMenu", "/Canvas/Show: Button.onClick[0]: 'GameObject.SetActive' takes"));
  EXPECT_TRUE(Reports("MainMenu", "the MainMenu controls click, but no SoundScript"));
  // The sound rule must not fire for this scene, which shows that it is not raised for every scene
  // alike.
  EXPECT_FALSE(Reports("LevelSelection", "no SoundScript"));
}

TEST_F(DataCheckTest, References) {
  EXPECT_TRUE(
      Reports("CharacterSelection",
              "/Selection: CharacterSelection.playerclass[1].PlayerObject: names no object"));
  EXPECT_TRUE(Reports("CharacterSelection", "/Selection: CharacterSelection.GearBar: names no"));
  EXPECT_FALSE(Reports("MainMenu", "MainMenu.PopUpPanel"));  // carried, may stay empty
}

TEST_F(DataCheckTest, Tables) {
  // The two entries fall short of the seven that unlocking all characters needs.
  EXPECT_TRUE(Reports("CharacterSelection",
                      "CharacterSelection.playerclass: holds 2 entries; unlocking all characters "
                      "needs 7"));
  EXPECT_TRUE(Reports("LevelSelection", "LevelSelection.Levels: holds 2 level buttons"));
  EXPECT_TRUE(Reports("LevelSelection",
                      "/Grid/Level1: LevelSelection.Levels[0]: the level button "
                      "has no child named \"Selecter\""));
  // Levels count from 0, so the button Level2 has to pass 1.
  EXPECT_TRUE(Reports("LevelSelection",
                      "/Grid/Level2: Button.onClick: is not bound to "
                      "LevelSelection.PlayLevel with its own level 1"));
  // Level1 is faulted above for its missing child only; its control must draw no complaint.
  EXPECT_FALSE(Reports("LevelSelection", "/Grid/Level1: Button.onClick"));
}

TEST_F(DataCheckTest, Settings) {
  // The bad values cover wrong form, wrong type and wrong range: 1 is refused where true or false
  // is due, -5 lies below 0 and 1e+19 above 1000.
  for (const char* text :
       {"settings.json: app.storeHost: expected a host name such as \"play.example.com\", got "
        "\"play.example.com/evil\"",
        "settings.json: app.privacyPolicyUrl: expected an http or https address, got "
        "\"javascript:alert(1)\"",
        "settings.json: analytics.adPlatform: expected a name, got \"\"",
        "settings.json: consent.testDeviceId: expected 32 hexadecimal digits",
        "settings.json: sdk.manualInit: expected true or false, got \"yes\"",
        "settings.json: ads.loadSeconds: expected seconds from 0 to 3600, got \"x\"",
        "settings.json: ads.fill: expected true or false, got 1",
        "settings.json: ads.rewardSeconds: expected seconds from 0 to 3600, got -5",
        "settings.json: ads.revenue: expected US dollars from 0 to 1000, got 1e+19"})
    EXPECT_NE(report_.find(text), std::string::npos) << text << "\n" << report_;
  // Sound keys must not be reported. The colon in the last one closes the key, so a longer key
  // with the same beginning would not match.
  for (const char* good : {"app.identifier", "ads.networkName", "scenes.first:"})
    EXPECT_EQ(report_.find(std::string("settings.json: ") + good), std::string::npos) << good;
}
