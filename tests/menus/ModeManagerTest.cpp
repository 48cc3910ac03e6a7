/*
 * Checks how the mode selection scene turns a chosen mode into the next scene, and how its back
 * button, rewarded button and interstitial behave. The choice is kept in the static
 * ModeManager::modeNo, which outlives a scene load, so a test may set it before Open.
 */
#include "menus/MenuTest.h"
#include "menus/ModeManager.h"
#include "platform/storage/KeyValueStore.h"

namespace {
struct RouteCase {
  int mode;
  const char* scene;
};
}  // namespace

class ModeManagerTest : public MenuTest {
protected:
  void Open() {
    LoadServices();
    LoadScene("ModeSelection");
    Frames(1);
  }
};

class ModeRouteTest : public ModeManagerTest, public testing::WithParamInterface<RouteCase> {};

TEST_P(ModeRouteTest, NextGoesByTheMode) {
  Open();
  // Calls the component instead of pressing a mode button, so that values such as -1 and 4 can be
  // tried too.
  Call("/Modes", "ModeManager.Mode", Value(GetParam().mode));
  EXPECT_EQ(ModeManager::modeNo, GetParam().mode);
  Press("/Canvas/Next");
  Frames(1);
  EXPECT_EQ(Scene(), GetParam().scene);
}

// Mode 2 skips the character selection, and so do -1 and 4, which lie outside the modes 0 to 3.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeRouteTest,
    testing::Values(RouteCase{0, "CharacterSelection"}, RouteCase{1, "CharacterSelection"},
                    RouteCase{2, "LoadingScene"}, RouteCase{3, "CharacterSelection"},
                    RouteCase{-1, "LoadingScene"}, RouteCase{4, "LoadingScene"}));

TEST_F(ModeManagerTest, NextBecomesUsableOncePicked) {
  Open();
  EXPECT_FALSE(Get<bool>("/Canvas/Next", "Button.interactable"));
  Press("/Canvas/Mode2");
  EXPECT_TRUE(Get<bool>("/Canvas/Next", "Button.interactable"));
  EXPECT_EQ(ModeManager::modeNo, 2);
}

TEST_F(ModeManagerTest, NextWithoutAPickKeepsTheModeOfTheRun) {
  ModeManager::modeNo = 2;
  Open();
  // Called directly because the Next button is not interactable before a pick.
  Call("/Modes", "ModeManager.Next");
  Frames(1);
  EXPECT_EQ(Scene(), "LoadingScene");
  EXPECT_EQ(ModeManager::modeNo, 2);
}

TEST_F(ModeManagerTest, BackOpensTheMainMenuAtOnce) {
  Open();
  Press("/Canvas/Back");
  Frames(1);
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(ModeManagerTest, InterstitialOnEveryVisitUnlessAdsAreRemoved) {
  LoadServices();
  // Made ready before the scene loads, since the scene asks for the ad as it opens.
  Ads().SetReady(AdSlot::Interstitial, true);
  LoadScene("ModeSelection");
  Frames(1);
  EXPECT_EQ(Ads().showing(), AdSlot::Interstitial);
  Ads().Close();
  // A new ad is ready for the second visit, so RemoveAds is what keeps it from showing.
  Ads().SetReady(AdSlot::Interstitial, true);
  KeyValueStore::Instance().SetInt("RemoveAds", 1);
  LoadScene("ModeSelection");
  Frames(1);
  EXPECT_EQ(Ads().showing(), std::nullopt);
}

TEST_F(ModeManagerTest, RewardedButtonAsksTheShopForCoins) {
  Open();
  Press("/Canvas/WatchAds");
  EXPECT_EQ(Get<int>("/StoreManager", "StoreManager.rewardId"), 0);
  EXPECT_EQ(Get<std::string>("/StoreManager", "StoreManager.Message"),
            "200 Coins Added to Your Inventory");
}
