/*
 * Checks what the saved progress and the run state keep, and what they lose. Preferences is a
 * record of six values loaded from the key-value store, and one setter writes all six back, so a
 * record held across another write restores its older values. GameManager and ClassState hold run
 * state, which a restart clears.
 */
#include "platform/runtime/ClassState.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/GameManager.h"
#include "progress/Preferences.h"
#include "support/SceneTest.h"

class ProgressTest : public SceneTestBase {
protected:
  KeyValueStore& store = KeyValueStore::Instance();
};

TEST_F(ProgressTest, AnEmptyStoreReadsAllZero) {
  Preferences p = Preferences::Instance();
  EXPECT_EQ(p.Coin(), 0);
  EXPECT_EQ(p.Sound(), 0);
  EXPECT_EQ(p.Music(), 0);
  EXPECT_EQ(p.PlayerLocked(), 0);
  EXPECT_EQ(p.Level(), 0);
  EXPECT_EQ(p.UnlockLevel(), 0);
}

TEST_F(ProgressTest, PlayerLockedFollowsTheCurrentPlayerAtEachAccess) {
  // The key ends in the current player's number. Player 2 has no key and reads 0, while player 5
  // reads the 1 stored here.
  store.SetInt("PlayerLocked5", 1);
  GameManager::Instance().CurrentPlayer = 2;
  EXPECT_EQ(Preferences::Instance().PlayerLocked(), 0);
  GameManager::Instance().CurrentPlayer = 5;
  EXPECT_EQ(Preferences::Instance().PlayerLocked(), 1);
}

TEST_F(ProgressTest, AnAssignmentWritesAllSixValuesAtOnce) {
  GameManager::Instance().CurrentPlayer = 3;
  store.SetInt("Level", 4);
  // The record takes in Level 4 here, before the store changes to 9.
  Preferences p = Preferences::Instance();
  store.SetInt("Level", 9);  // written elsewhere after the record was loaded
  p.SetCoin(150);
  // Only Level was stored by hand, so the other five keys must come from the SetCoin call. The
  // lock key ends in 3 because that is the current player.
  for (const char* key : {"Coin", "Sound", "Music", "PlayerLocked3", "Level", "UnlockLevel"})
    EXPECT_TRUE(store.HasKey(key)) << key;
  EXPECT_EQ(Preferences::Instance().Coin(), 150);
  EXPECT_EQ(Preferences::Instance().Level(), 4);  // the record's own value went back
}

TEST_F(ProgressTest, CoinsAddAndSubtractThroughTheStore) {
  Preferences::Instance().SetCoin(50);
  EXPECT_EQ(GameManager::Instance().AddCoin(200), 250);
  EXPECT_EQ(store.GetInt("Coin"), 250);
  EXPECT_EQ(GameManager::Instance().SubCoin(300), -50);  // no lower bound here
}

TEST_F(ProgressTest, ResetErasesKeysOtherPartsOwnToo) {
  // Neither key is among the record's six values, yet Reset removes both.
  store.SetInt("RemoveAds", 1);
  store.SetInt("IsFirstTime", 1);
  Preferences p = Preferences::Instance();
  p.SetCoin(10);
  p.Reset();
  // Read from the record held since before the reset, so Reset must clear its values as well as
  // the store.
  EXPECT_EQ(p.Coin(), 0);
  EXPECT_FALSE(store.HasKey("RemoveAds"));
  EXPECT_FALSE(store.HasKey("IsFirstTime"));
}

TEST_F(ProgressTest, ARestartForgetsTheRunStateButNotTheStore) {
  GameManager::Instance().CurrentPlayer = 4;
  GameManager::Instance().CurrentLevel = 7;
  ClassState::Set("ModeManager.modeNo", Value(2));
  ClassState::Set("CharacterSelection.CurrentPlayer", Value(3));
  Preferences::Instance().SetCoin(99);
  Runtime::Get().UnloadAll();
  // Opened again from the file on disk, so the 99 coins read below must have been saved there
  // before the unload.
  KeyValueStore::Instance().Open(userDataDir() / "progress.db");
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 0);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 0);
  EXPECT_EQ(ClassState::Get("ModeManager.modeNo").asNumber(), 0);
  EXPECT_EQ(ClassState::Get("CharacterSelection.CurrentPlayer").asNumber(), 0);
  EXPECT_EQ(Preferences::Instance().Coin(), 99);
}
