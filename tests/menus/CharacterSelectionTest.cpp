/*
 * Tests the character showroom: browsing, ownership, buying, leaving the scene, and the bars that
 * rate each vehicle. Ownership, coins and the music switch live in the key-value store, and the
 * shown index in the static CharacterSelection::CurrentPlayer, so a test prepares them before
 * opening the scene. Most tests use a fixture with three characters, while two load the shipped
 * scene. The last part feeds StatBars with tunings directly, without any scene.
 */
#include "menus/CharacterSelection.h"

#include <optional>
#include <vector>

#include "menus/MenuTest.h"
#include "menus/ModeManager.h"
#include "menus/StatBars.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/GameManager.h"

namespace {
KeyValueStore& Store() {
  return KeyValueStore::Instance();
}

// Counts exact name matches; each comparison adds 0 or 1.
int Events(const std::string& name) {
  int n = 0;
  for (const auto& e : LocalAnalytics::Get().events()) n += e.name == name;
  return n;
}
}  // namespace

class CharacterSelectionTest : public MenuTest {
protected:
  // Services are loaded before the fixture, and one frame then lets the scene start. Anything the
  // screen should pick up on opening must be set before this call.
  void Open() {
    LoadServices();
    LoadFixture("menus/fixtures/characters.json");
    Frames(1);
  }
  // The display state: owned shows select; locked shows buy, price and lock.
  void ExpectOwned(bool owned) {
    EXPECT_EQ(Active("/UI/Select"), owned);
    EXPECT_EQ(Active("/UI/Buy"), !owned);
    EXPECT_EQ(Active("/UI/Price"), !owned);
    EXPECT_EQ(Active("/UI/Lock"), !owned);
  }
  bool Usable(const char* control) { return Get<bool>(control, "Button.interactable"); }
};

TEST_F(CharacterSelectionTest, FirstOpeningOwnsTheFirstCharacter) {
  Open();
  // Despite the key's name, 1 means owned. The first opening writes it for character 0.
  EXPECT_EQ(Store().GetInt("PlayerLocked0"), 1);
  ExpectOwned(true);
  EXPECT_TRUE(Active("/Models/M0"));
  EXPECT_EQ(Get<std::string>("/UI/Name", "Text.text"), "Rookie");
  EXPECT_NEAR(Get<float>("/UI/Gear", "Image.fillAmount"), 0.4, 1e-6);
  // The price text is filled in even though the price itself is hidden for an owned character.
  EXPECT_EQ(Get<std::string>("/UI/Price/Amount", "Text.text"), "0");
  EXPECT_FALSE(Usable("/UI/Previous"));
  EXPECT_TRUE(Usable("/UI/Next"));
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 0);
  EXPECT_EQ(Events("player_selection"), 1);
}

TEST_F(CharacterSelectionTest, BrowsingShowsTheLockedStateWithThePrice) {
  // A stored value that is neither missing nor 1, to show that ownership is not a test for
  // non-zero.
  Store().SetInt("PlayerLocked2", 2);
  Open();
  Press("/UI/Next");
  EXPECT_FALSE(Active("/Models/M0"));
  EXPECT_TRUE(Active("/Models/M1"));
  ExpectOwned(false);
  EXPECT_EQ(Get<std::string>("/UI/Price/Amount", "Text.text"), "300");
  EXPECT_EQ(Get<std::string>("/UI/Name", "Text.text"), "Racer");
  EXPECT_NEAR(Get<float>("/UI/Handling", "Image.fillAmount"), 0.9, 1e-6);
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 1);
  Press("/UI/Next");
  ExpectOwned(false);  // only exactly 1 owns
  Press("/UI/Previous");
  Press("/UI/Previous");
  ExpectOwned(true);
  // Two presses forward and two back, one click sound each.
  EXPECT_EQ(Clicks(), 4);
}

TEST_F(CharacterSelectionTest, ControlsStopAtBothEnds) {
  Open();
  Press("/UI/Next");
  EXPECT_TRUE(Usable("/UI/Previous"));
  Press("/UI/Next");
  // The fixture has three characters, so index 2 is the last and Next must be disabled there.
  EXPECT_EQ(CharacterSelection::CurrentPlayer, 2);
  EXPECT_FALSE(Usable("/UI/Next"));
  Press("/UI/Previous");
  EXPECT_TRUE(Usable("/UI/Next"));
  Press("/UI/Previous");
  EXPECT_EQ(CharacterSelection::CurrentPlayer, 0);
  EXPECT_FALSE(Usable("/UI/Previous"));
}

TEST_F(CharacterSelectionTest, BrowsingPastTheEndChangesNothing) {
  Open();
  // Calls the method directly, because the button is already disabled at the first character. The
  // method has to keep the index from going below 0 by itself.
  Call("/Selection", "CharacterSelection.Previous");
  EXPECT_EQ(CharacterSelection::CurrentPlayer, 0);
  EXPECT_TRUE(Active("/Models/M0"));
}

TEST_F(CharacterSelectionTest, ReopeningOnALockedCharacterShowsItLocked) {
  CharacterSelection::CurrentPlayer = 1;
  Open();
  ExpectOwned(false);
  EXPECT_TRUE(Active("/Models/M1"));
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 1);
  // The first-opening gift is the first character, whichever is shown.
  EXPECT_EQ(Store().GetInt("PlayerLocked0"), 1);
  // HasKey tells a key that was never written from one stored as 0.
  EXPECT_FALSE(Store().HasKey("PlayerLocked1"));
}

TEST_F(CharacterSelectionTest, ReopeningMidwayBrowsesBothWaysButNotPastTheEnds) {
  CharacterSelection::CurrentPlayer = 1;
  Open();
  EXPECT_TRUE(Usable("/UI/Previous"));
  EXPECT_TRUE(Usable("/UI/Next"));
  CharacterSelection::CurrentPlayer = 2;
  // Only the fixture is loaded again; the services stay. CurrentPlayer is static and outlives the
  // load, so the new screen opens on the index set above.
  LoadFixture("menus/fixtures/characters.json");
  Frames(1);
  EXPECT_TRUE(Usable("/UI/Previous"));
  EXPECT_FALSE(Usable("/UI/Next"));
}

TEST_F(CharacterSelectionTest, BuyingWithTheExactPriceLeavesNothing) {
  // Exactly the second character's price: 300 - 300 leaves 0, so a balance equal to the price has
  // to be enough.
  Store().SetInt("Coin", 300);
  Open();
  Press("/UI/Next");
  Press("/UI/Buy");
  EXPECT_EQ(Store().GetInt("PlayerLocked1"), 1);
  EXPECT_EQ(Store().GetInt("Coin"), 0);
  EXPECT_EQ(Get<std::string>("/StoreManager/StorePanel/Coins", "Text.text"), "0");
  EXPECT_TRUE(Active("/StoreManager/MessagePanel"));
  EXPECT_EQ(Get<std::string>("/StoreManager/MessagePanel/Text", "Text.text"),
            "Player Unlocked Successfully!");
  ExpectOwned(true);
}

TEST_F(CharacterSelectionTest, OneCoinShortChangesNothing) {
  // One below the price of 300. The refusal must leave both the balance and the ownership key
  // untouched.
  Store().SetInt("Coin", 299);
  Open();
  Press("/UI/Next");
  Press("/UI/Buy");
  EXPECT_FALSE(Store().HasKey("PlayerLocked1"));
  EXPECT_EQ(Store().GetInt("Coin"), 299);
  EXPECT_EQ(Get<std::string>("/StoreManager/MessagePanel/Text", "Text.text"),
            "You don't have sufficient balance!");
  ExpectOwned(false);
}

TEST_F(CharacterSelectionTest, FreeCharacterIsBoughtWithoutCoins) {
  Open();
  Press("/UI/Next");
  Press("/UI/Next");
  // A price of 0 does not make a character owned; it still has to go through Buy, which succeeds
  // here with no coins.
  ExpectOwned(false);
  Press("/UI/Buy");
  EXPECT_EQ(Store().GetInt("PlayerLocked2"), 1);
  EXPECT_EQ(Store().GetInt("Coin"), 0);
  ExpectOwned(true);
}

TEST_F(CharacterSelectionTest, SelectConfirmsAndLeavesBehindTheLoadingPanel) {
  Open();
  // A wrong value planted after opening, so the 0 below can only come from Select writing the
  // shown index again.
  GameManager::Instance().CurrentPlayer = 5;
  Press("/UI/Select");
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 0);
  EXPECT_TRUE(Active("/UI/LoadingPanel"));
  // The scene changes after a short delay: still here at 0.2 s, gone by 0.25 s.
  Advance(0.2);
  EXPECT_EQ(Scene(), "characters");
  Advance(0.05);
  EXPECT_EQ(Scene(), "LevelSelection");
}

TEST_F(CharacterSelectionTest, BackLeavesBehindTheLoadingPanel) {
  Open();
  Call("/Selection", "CharacterSelection.LoadPreviousScene");
  EXPECT_TRUE(Active("/UI/LoadingPanel"));
  Advance(0.25);
  EXPECT_EQ(Scene(), "ModeSelection");
  // Going back plays no click of its own, and calling the method directly involves no button
  // press.
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(CharacterSelectionTest, MusicFollowsTheSwitch) {
  Open();
  EXPECT_TRUE(Get<bool>("/Music", "AudioSource.isPlaying"));
  // A stored 1 turns the music off; with the key missing, as in the first opening, it plays.
  Store().SetInt("Music", 1);
  LoadFixture("menus/fixtures/characters.json");
  Frames(1);
  EXPECT_FALSE(Get<bool>("/Music", "AudioSource.isPlaying"));
}

struct NextBtnCase {
  int mode;
  const char* scene;
};

class CharacterNextBtnTest : public CharacterSelectionTest,
                             public testing::WithParamInterface<NextBtnCase> {};

TEST_P(CharacterNextBtnTest, GoesOnByTheModeWhateverTheOwnership) {
  // The mode decides the next scene, so it is set before the showroom opens.
  ModeManager::modeNo = GetParam().mode;
  Open();
  Press("/UI/Next");  // a locked character
  Call("/Selection", "CharacterSelection.NextBtn");
  // One frame is enough: unlike Select, NextBtn leaves without the delay behind the loading panel.
  Frames(1);
  EXPECT_EQ(Scene(), GetParam().scene);
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 1);
}

// Modes 1 and 2 go through the level selection; 0 and 3 go straight to the loading scene.
INSTANTIATE_TEST_SUITE_P(Modes, CharacterNextBtnTest,
                         testing::Values(NextBtnCase{0, "LoadingScene"},
                                         NextBtnCase{3, "LoadingScene"},
                                         NextBtnCase{1, "LevelSelection"},
                                         NextBtnCase{2, "LevelSelection"}));

TEST_F(CharacterSelectionTest, UnlockAllOwnsTheFirstSevenFromTheNextBrowse) {
  LoadServices();
  LoadScene("CharacterSelection");
  Frames(1);
  Press("/Canvas/Next");
  EXPECT_FALSE(Active("/Canvas/Select"));
  Call("/Selection", "CharacterSelection.unlockAllHelicopter");
  // Keys 0 to 6 are written and key 7 is not, which pins the end of the range.
  for (int n = 0; n < 7; ++n) EXPECT_EQ(Store().GetInt("PlayerLocked" + std::to_string(n)), 1);
  EXPECT_FALSE(Store().HasKey("PlayerLocked7"));
  EXPECT_FALSE(Active("/Canvas/Select"));  // the shown character waits for a browse
  // Forward and back again returns to the same character, now drawn from the new ownership.
  Press("/Canvas/Next");
  Press("/Canvas/Previous");
  EXPECT_TRUE(Active("/Canvas/Select"));
}

// The bars of the shipped showroom are each character's vehicle's tuning, and they rank the
// vehicles the way their numbers do.
TEST_F(CharacterSelectionTest, TheShowroomsBarsComeFromEachCharactersVehicle) {
  LoadServices();
  LoadScene("CharacterSelection");
  Frames(2);
  // All bars are collected while browsing and compared afterwards, because each Next replaces what
  // the images show.
  std::vector<StatBars> shown;
  for (int n = 0; n < 7; ++n) {
    shown.push_back({Get<float>("/Canvas/Handling", "Image.fillAmount"),
                     Get<float>("/Canvas/Brake", "Image.fillAmount"),
                     Get<float>("/Canvas/Gear", "Image.fillAmount")});
    Call("/Selection", "CharacterSelection.Next");
    Frames(1);
  }
  const char* vehicles[] = {"rookieDrive",  "courierDrive", "racerDrive", "stuntDrive",
                            "officerDrive", "pilotDrive",   "legendDrive"};
  for (int n = 0; n < 7; ++n) {
    // The expected bars are worked out from the vehicle's own prefab, so changing a tuning needs
    // no new numbers here. The order of the names above must match the order of the characters.
    std::optional<StatBars> bars = StatBars::Of(*Runtime::Get().PrefabTemplate(vehicles[n]));
    // Of may return nothing, so this has to stop the test before bars is dereferenced.
    ASSERT_TRUE(bars) << vehicles[n];
    EXPECT_FLOAT_EQ(shown[n].handling, bars->handling) << vehicles[n];
    EXPECT_FLOAT_EQ(shown[n].brake, bars->brake) << vehicles[n];
    EXPECT_FLOAT_EQ(shown[n].gear, bars->gear) << vehicles[n];
    // Compares each vehicle with the earlier ones only, which covers every pair once: 7 * 6 / 2 =
    // 21. One differing bar is enough.
    for (int m = 0; m < n; ++m)
      EXPECT_TRUE(shown[m].handling != shown[n].handling || shown[m].brake != shown[n].brake ||
                  shown[m].gear != shown[n].gear)
          << vehicles[m] << " and " << vehicles[n] << " look alike";
  }
  // The last character's car outdoes the first's on every bar.
  EXPECT_GT(shown[6].handling, shown[0].handling);
  EXPECT_GT(shown[6].brake, shown[0].brake);
  EXPECT_GT(shown[6].gear, shown[0].gear);
}

struct BarsCase {
  const char* what;
  StatBars::Tuning tuning;
  // A pointer to member picks the bar to compare, so a single test body serves all three.
  float StatBars::*bar;
  bool higher;  // than the base car's
};

class StatBarsTest : public testing::TestWithParam<BarsCase> {};

TEST_P(StatBarsTest, EachBarFollowsItsTuning) {
  // Each case below repeats these numbers with exactly one changed, so a bar's movement can be put
  // down to that one value. The values are positional: changing the order of the Tuning fields, or
  // a number here, means changing every case.
  const StatBars::Tuning base{1200, 9000, 25, 10000, 1.1f, 30, 16};
  const BarsCase& c = GetParam();
  float before = StatBars::From(base).*c.bar, after = StatBars::From(c.tuning).*c.bar;
  // With higher set to false, the bar may fall or stay equal; it only must not rise.
  EXPECT_EQ(after > before, c.higher) << c.what << ": " << before << " -> " << after;
  // The bars are shown as image fill amounts, so even an extreme tuning, such as 90000 instead of
  // 10000 for the brakes, must stay between 0 and 1.
  EXPECT_GE(after, 0);
  EXPECT_LE(after, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tunings, StatBarsTest,
    testing::Values(
        BarsCase{"heavier", {11000, 9000, 25, 10000, 1.1f, 30, 16}, &StatBars::handling, false},
        BarsCase{"grippier", {1200, 9000, 25, 10000, 1.3f, 30, 16}, &StatBars::handling, true},
        BarsCase{
            "steers on at speed", {1200, 9000, 25, 10000, 1.1f, 30, 30}, &StatBars::handling, true},
        BarsCase{"stronger brakes", {1200, 9000, 25, 13000, 1.1f, 30, 16}, &StatBars::brake, true},
        BarsCase{"brakes beyond the tyres",
                 {1200, 9000, 25, 90000, 1.1f, 30, 16},
                 &StatBars::brake,
                 true},
        BarsCase{"heavier on the same brakes",
                 {2400, 9000, 25, 10000, 1.1f, 30, 16},
                 &StatBars::brake,
                 false},
        BarsCase{"stronger engine", {1200, 12000, 25, 10000, 1.1f, 30, 16}, &StatBars::gear, true},
        BarsCase{
            "slower top speed", {1200, 9000, 18, 10000, 1.1f, 30, 16}, &StatBars::gear, false}));
