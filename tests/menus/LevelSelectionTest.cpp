/*
 * Loads the real level selection scene over the running services and checks which buttons can be
 * played, what a pick changes and where the ways out lead. A test first writes the stored level or
 * the level of the run, then calls Open. Open steps no frame, so the caller can still change
 * component fields before its own Frames(1) lets the scene start.
 */
#include "menus/MenuTest.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/GameManager.h"

namespace {
constexpr int kLevels = 20;  // the level selection scene's buttons

// Levels count from 0 and the buttons from 1: Level(0) is Level1, and Level(19) is Level20.
std::string Level(int i) {
  return "/Canvas/Grid/Level" + std::to_string(i + 1);
}

// `lastUnlocked` is a zero-based index, so 0 still leaves the first button playable.
struct UnlockCase {
  int stored;
  int lastUnlocked;
};
}  // namespace

class LevelSelectionTest : public MenuTest {
protected:
  void Open() {
    LoadServices();
    LoadScene("LevelSelection");
  }
  void ExpectUnlockedUpTo(int last) {
    for (int i = 0; i < kLevels; ++i) {
      SCOPED_TRACE(Level(i));
      EXPECT_EQ(Get<bool>(Level(i), "Button.interactable"), i <= last);
      EXPECT_EQ(Get<bool>(Level(i) + "/Label", "Text.enabled"), i <= last);
      EXPECT_EQ(Get<std::string>(Level(i) + "/Label", "Text.text"), std::to_string(i + 1));
    }
  }
};

class LevelUnlockTest : public LevelSelectionTest,
                        public testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelUnlockTest, ButtonsUpToTheStoredLevelArePlayable) {
  // The 0 case leaves the key unwritten, and the log is still expected to read "0".
  if (GetParam().stored) KeyValueStore::Instance().SetInt("Level", GetParam().stored);
  Open();
  Frames(1);
  ExpectUnlockedUpTo(GetParam().lastUnlocked);
  EXPECT_TRUE(Logged(std::to_string(GetParam().stored)));
}

// Stored 20 and 27 both end at index 19, the last button, so a value past the grid unlocks it all.
INSTANTIATE_TEST_SUITE_P(States, LevelUnlockTest,
                         testing::Values(UnlockCase{0, 0}, UnlockCase{5, 5},
                                         UnlockCase{kLevels, kLevels - 1},
                                         UnlockCase{kLevels + 7, kLevels - 1}));

TEST_F(LevelSelectionTest, ForcedLevelOverwritesTheStoredOneAtEveryOpening) {
  KeyValueStore::Instance().SetInt("Level", 7);
  Open();
  // Both fields are set before the first frame, so they are in place when the scene starts.
  Set("/Levels", "LevelSelection.CurrentLevelChecks", true);
  Set("/Levels", "LevelSelection.CurrentLevel", 3);
  Frames(1);
  EXPECT_TRUE(Logged("7"));  // as stored, before the forced value
  EXPECT_FALSE(Logged("3"));
  EXPECT_EQ(KeyValueStore::Instance().GetInt("Level"), 3);
  ExpectUnlockedUpTo(3);
}

TEST_F(LevelSelectionTest, PickingMarksOnlyThePickedLevel) {
  // 19 unlocks all twenty buttons, so neither pick below lands on a locked one.
  KeyValueStore::Instance().SetInt("Level", 19);
  Open();
  Frames(1);
  Press(Level(4));
  Press(Level(2));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
  // Covers the first pick as well: the mark on index 4 must be gone again.
  for (int i = 0; i < kLevels; ++i) EXPECT_EQ(Active(Level(i) + "/Selecter"), i == 2) << i;
  EXPECT_EQ(Clicks(), 2);
  EXPECT_EQ(Scene(), "LevelSelection");  // picking does not leave
}

TEST_F(LevelSelectionTest, PlayGoesOnWithTheLevelOfTheRun) {
  GameManager::Instance().CurrentLevel = 6;
  Open();
  Frames(1);
  Press("/Canvas/Play");
  EXPECT_TRUE(Active("/Canvas/LoadingPanel"));
  Advance(0.25);
  EXPECT_EQ(Scene(), "LoadingScene");
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 6);
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(LevelSelectionTest, BackClicksAndReturnsToTheCharacters) {
  Open();
  Frames(1);
  Press("/Canvas/Back");
  EXPECT_EQ(Clicks(), 1);
  Advance(0.25);
  EXPECT_EQ(Scene(), "CharacterSelection");
}

TEST_F(LevelSelectionTest, RewardedButtonAsksTheShopForCoins) {
  Open();
  Frames(1);
  Press("/Canvas/WatchAds");
  EXPECT_EQ(Get<std::string>("/StoreManager", "StoreManager.Message"),
            "200 Coins Added to Your Inventory");
}
