/*
 * Drives the main menu through its buttons and checks the effects where they land: scene objects,
 * the key-value store, the ad network, opened pages and the quit request. MainMenuTest::Open loads
 * the services, then the scene, and steps one frame, so stored values and a platform override are
 * set before it. The banner cases and the tests with small scenes written in place do their own
 * loading.
 */
#include "menus/MenuTest.h"
#include "platform/input/Input.h"
#include "platform/runtime/Settings.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/system/Application.h"

namespace {
const char* kSound = "/Canvas/SettingPanel/Sound/Icon";
const char* kMusic = "/Canvas/SettingPanel/Music/Icon";
}  // namespace

class MainMenuTest : public MenuTest {
protected:
  void Open() {
    LoadServices();
    LoadScene("MainMenu");
    Frames(1);
  }
  std::string Sprite(const char* icon) { return Get<std::string>(icon, "Image.sprite"); }
};

struct BannerCase {
  int removeAds;
  bool banner;
};

class MainMenuBannerTest : public MenuTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(MainMenuBannerTest, StandardBannerUnlessAdsAreRemoved) {
  KeyValueStore::Instance().SetInt("RemoveAds", GetParam().removeAds);
  LoadServices();
  LoadScene("MainMenu");
  Frames(1);
  EXPECT_EQ(Ads().IsBannerOnScreen(true), GetParam().banner);
}

// A stored 2 keeps the banner, so the flag does not count as set for just any nonzero value.
INSTANTIATE_TEST_SUITE_P(Flags, MainMenuBannerTest,
                         testing::Values(BannerCase{0, true}, BannerCase{1, false},
                                         BannerCase{2, true}));

TEST_F(MainMenuTest, ShowsTheBalanceOnceAtStart) {
  KeyValueStore::Instance().SetInt("Coin", 350);
  Open();
  EXPECT_EQ(Get<std::string>("/Canvas/Coins", "Text.text"), "350");
  // The label is filled at the start and does not follow the store: the new 900 leaves 350 on
  // screen.
  KeyValueStore::Instance().SetInt("Coin", 900);
  Frames(5);
  EXPECT_EQ(Get<std::string>("/Canvas/Coins", "Text.text"), "350");
}

TEST_F(MainMenuTest, BalanceStaysAsDesignedWhenNotShown) {
  KeyValueStore::Instance().SetInt("Coin", 350);
  LoadServices();
  // CoinText points at a real label, so a balance written despite CoinShow being false would
  // replace the "--".
  Load(R"({ "objects": [ { "name": "Coins", "components": [ { "type": "Text", "text": "--" } ] },
    { "name": "Menu", "components": [ { "type": "MainMenu", "CoinShow": false,
        "CoinText": "/Coins" } ] } ] })");
  Frames(1);
  EXPECT_EQ(Get<std::string>("/Coins", "Text.text"), "--");
}

TEST_F(MainMenuTest, PlayShowsTheLoadingPanelThenOpensTheModeSelection) {
  Open();
  Press("/Canvas/Play");
  EXPECT_TRUE(Active("/Canvas/LoadingPanel"));
  // Pins the delay from both sides: after 0.2 s the menu is still there, after 0.25 s in total it
  // has gone.
  Advance(0.2);
  EXPECT_EQ(Scene(), "MainMenu");
  Advance(0.05);
  EXPECT_EQ(Scene(), "ModeSelection");
}

TEST_F(MainMenuTest, PanelsOpenAndCloseIndependently) {
  Open();
  Press("/Canvas/Settings");
  Press("/Canvas/Exit");
  EXPECT_TRUE(Active("/Canvas/SettingPanel"));
  EXPECT_TRUE(Active("/Canvas/ExitPanel"));
  Press("/Canvas/ExitPanel/No");
  EXPECT_TRUE(Active("/Canvas/SettingPanel"));
  EXPECT_FALSE(Active("/Canvas/ExitPanel"));
  Press("/Canvas/SettingPanel/Close");
  EXPECT_FALSE(Active("/Canvas/SettingPanel"));
  // One click for each of the four presses: Settings, Exit, No and Close.
  EXPECT_EQ(Clicks(), 4);
}

TEST_F(MainMenuTest, HeldBackButtonOnAndroidKeepsReopeningTheExitPanel) {
  Application::SetPlatformOverride(RuntimePlatform::Android);
  Open();
  Input::SetKey(KeyCode::Escape, true);
  Frames(1);
  EXPECT_TRUE(Active("/Canvas/ExitPanel"));
  Press("/Canvas/ExitPanel/No");
  EXPECT_FALSE(Active("/Canvas/ExitPanel"));
  // The key is still down, and being held is enough: the panel closed by No is back one frame
  // later.
  Frames(1);
  EXPECT_TRUE(Active("/Canvas/ExitPanel"));
  // Released before No is pressed, so the next frame has no held key to reopen the panel with.
  Input::SetKey(KeyCode::Escape, false);
  Press("/Canvas/ExitPanel/No");
  Frames(1);
  EXPECT_FALSE(Active("/Canvas/ExitPanel"));
}

TEST_F(MainMenuTest, BackButtonDoesNothingOnTheDesktop) {
  Open();
  Input::SetKey(KeyCode::Escape, true);
  // Two frames cover both the new press and the key being held after it.
  Frames(2);
  EXPECT_FALSE(Active("/Canvas/ExitPanel"));
}

TEST_F(MainMenuTest, QuitComesSixTenthsOfASecondAfterThePress) {
  Open();
  Press("/Canvas/Exit");
  Press("/Canvas/ExitPanel/Yes");
  Advance(0.3);
  // A second Yes does not restart the wait. The checks fall at 0.3 + 0.25 = 0.55 s, before the
  // quit, and at 0.65 s, after it; a wait restarted here would last until 0.9 s.
  Press("/Canvas/ExitPanel/Yes");
  Press("/Canvas/ExitPanel/No");  // closing the panel does not call it off
  Advance(0.25);
  EXPECT_FALSE(Application::quitRequested());
  Advance(0.1);
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MainMenuTest, OpensTheOutsidePages) {
  Open();
  Press("/Canvas/MoreFun");
  Press("/Canvas/RateUs");
  Press("/Canvas/Privacy");
  const auto& opened = Application::openedURLs();
  // An assertion that stops the test, because the lines below index into the list. The pages are
  // in the order of the presses.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], "https://maker.example.com/games");
  // Looks just for the app's identifier in the address, so the rest of the store link may change
  // freely.
  EXPECT_NE(opened[1].find("id=" + Settings::GetString("app.identifier")), std::string::npos);
  EXPECT_EQ(opened[2], Settings::GetString("app.privacyPolicyUrl"));
  EXPECT_EQ(Clicks(), 2);  // the privacy page opens without a click
}

TEST_F(MainMenuTest, RewardedCoinsAndAdRemovalGoThroughTheShop) {
  Open();
  Press("/Canvas/WatchAds");
  EXPECT_EQ(Get<int>("/StoreManager", "StoreManager.rewardId"), 0);
  EXPECT_EQ(Get<std::string>("/StoreManager", "StoreManager.Message"),
            "200 Coins Added to Your Inventory");
  // Ad removal asks first. Yes in the popup closes it, stores the flag and takes the banner down
  // during the same visit, with no reload of the scene.
  Press("/Canvas/RemoveAds");
  EXPECT_TRUE(Active("/Canvas/PopUpPanel"));
  Press("/Canvas/PopUpPanel/Yes");
  EXPECT_FALSE(Active("/Canvas/PopUpPanel"));
  EXPECT_EQ(KeyValueStore::Instance().GetInt("RemoveAds"), 1);
  EXPECT_FALSE(Ads().IsBannerOnScreen(true));
}

TEST_F(MainMenuTest, FreshInstallationHasSoundAndMusicOn) {
  // Neither switch is stored here, so a missing key has to read as on.
  Open();
  EXPECT_EQ(Sprite(kSound), "soundOn");
  EXPECT_EQ(Sprite(kMusic), "musicOn");
  EXPECT_TRUE(Get<bool>("/Music", "AudioSource.isPlaying"));
}

TEST_F(MainMenuTest, StoredSwitchesShowAtStart) {
  // For these switches 0 is on, and both 1 and 2 count as off, whereas a RemoveAds of 2 counts as
  // not set.
  KeyValueStore::Instance().SetInt("Sound", 2);
  KeyValueStore::Instance().SetInt("Music", 1);
  Open();
  EXPECT_EQ(Sprite(kSound), "soundOff");
  EXPECT_EQ(Sprite(kMusic), "musicOff");
  EXPECT_FALSE(Get<bool>("/Music", "AudioSource.isPlaying"));
}

TEST_F(MainMenuTest, SwitchingSoundOffClicksOnceAndBackOnNotAtAll) {
  Open();
  Press("/Canvas/Settings");
  // Opening the settings has clicked already, so the presses below are counted from here.
  int before = Clicks();
  Press("/Canvas/SettingPanel/Sound");
  EXPECT_EQ(KeyValueStore::Instance().GetInt("Sound"), 1);
  EXPECT_EQ(Sprite(kSound), "soundOff");
  // The press that turns the sound off is still heard. The one that turns it back on is silent, so
  // the total stays one above `before`.
  EXPECT_EQ(Clicks(), before + 1);
  Press("/Canvas/SettingPanel/Sound");
  EXPECT_EQ(KeyValueStore::Instance().GetInt("Sound"), 0);
  EXPECT_EQ(Sprite(kSound), "soundOn");
  EXPECT_EQ(Clicks(), before + 1);
}

TEST_F(MainMenuTest, MusicSwitchStopsAndRestartsTheMenuMusic) {
  Open();
  Press("/Canvas/Settings");
  Press("/Canvas/SettingPanel/Music");
  EXPECT_EQ(KeyValueStore::Instance().GetInt("Music"), 1);
  EXPECT_EQ(Sprite(kMusic), "musicOff");
  // The switch acts on the playing source itself, not just on the stored value and the icon.
  EXPECT_FALSE(Get<bool>("/Music", "AudioSource.isPlaying"));
  Press("/Canvas/SettingPanel/Music");
  EXPECT_EQ(KeyValueStore::Instance().GetInt("Music"), 0);
  EXPECT_EQ(Sprite(kMusic), "musicOn");
  EXPECT_TRUE(Get<bool>("/Music", "AudioSource.isPlaying"));
}

TEST_F(MainMenuTest, SettingsWithoutMusicSourceStillSwitch) {
  KeyValueStore::Instance().SetInt("Music", 5);
  // No services and no music source are loaded. Both icons share one Image and just the music
  // sprites are given, so the Image must end up with the music sprite after the start. The stored
  // 5 counts as off, and one switch takes it to 0.
  Load(R"({ "objects": [ { "name": "Icon", "components": [ { "type": "Image" } ] },
    { "name": "Settings", "components": [ { "type": "SettingScript", "SoundIcon": "/Icon",
        "MusicIcon": "/Icon", "MusicOn": "musicOn", "MusicOff": "musicOff" } ] } ] })");
  Frames(1);
  EXPECT_EQ(Get<std::string>("/Icon", "Image.sprite"), "musicOff");
  Call("/Settings", "SettingScript.MusicFunction");
  EXPECT_EQ(KeyValueStore::Instance().GetInt("Music"), 0);
  EXPECT_EQ(Get<std::string>("/Icon", "Image.sprite"), "musicOn");
}
