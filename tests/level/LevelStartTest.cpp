/*
 * Checks what a scene has set up once a level starts, for each play mode and character: spawn
 * point, vehicle, level content, briefing, countdown, ads and the logged start event. Play runs
 * the first frame, in which the starts happen, so a test that changes a level record uses
 * LoadLevel, then Set, then Frames(1). Mode 1 works from the record of the stored level, modes 0
 * and 3 from fixed records, and mode 2 from the stored level without briefing or level content.
 * The countdown waits for the start button, which appears only after the briefing has been typed
 * out.
 */
#include "GameplayScene.h"
#include "platform/runtime/Log.h"

// One start and what it must show. Mode 1 heads the briefing with the level plus one, so level 4
// reads "Level 5", while modes 0 and 3 use the record's own number, 20 or 21.
struct StartCase {
  int mode, level;
  std::string heading;
  std::string timer;  // the countdown's display; empty when the level is untimed
  int spawn;          // the spawn point and the level content shown
  int content;
  std::string briefing;
  friend void PrintTo(const StartCase& c, std::ostream* os) {
    *os << "mode " << c.mode << ", level " << c.level;
  }
};

class LevelStartTest : public GameplayScene, public testing::WithParamInterface<StartCase> {};

TEST_P(LevelStartTest, SetsTheLevelUpByMode) {
  const StartCase& c = GetParam();
  Play(c.mode, c.level);
  EXPECT_EQ(TextOf("/Canvas/DescriptionPanel/LevelText"), c.heading);
  EXPECT_EQ(Active("/Canvas/TimerObject"), !c.timer.empty());
  EXPECT_EQ(TextOf("/Canvas/TimerObject/TimerText"), c.timer);
  EXPECT_TRUE(Active("/City/Content"));
  EXPECT_EQ(TextOf("/Canvas/CutScenePanel/CutSceneText"), "");

  std::string spawn = "/Spawns/Spawn" + std::to_string(c.spawn);
  EXPECT_TRUE(Active("/Vehicles/Car0"));
  EXPECT_TRUE(Active("/Vehicles/Cam0"));
  EXPECT_TRUE(Active("/Canvas/CarControls0"));
  EXPECT_FALSE(Active("/Vehicles/Bike1"));
  EXPECT_EQ(PositionOf("/Vehicles/Car0"), PositionOf(spawn));
  // The vehicle takes the spawn point's direction as well as its place. The fixture turns each
  // point by 15 degrees times its number, so Spawn4 gives 60.
  EXPECT_NEAR(Find("/Vehicles/Car0")->transform()->eulerAngles().y, c.spawn * 15.0f, 1e-3f);
  EXPECT_EQ(Get<ObjectRef<Transform>>("/MiniMap", "MiniMap.target").get(),
            Find("/Vehicles/Car0")->transform());

  // Goes through all 22 contents, so that exactly one is shown. In mode 0 with level 0 stored that
  // is L20, and L0 must stay hidden.
  for (int i = 0; i < 22; ++i)
    EXPECT_EQ(Active("/Levels/L" + std::to_string(i)), i == c.content) << "level content " << i;
  bool modeOneOnly = c.mode == 1;
  EXPECT_EQ(Active("/Canvas/TimerPanel"), modeOneOnly);
  EXPECT_EQ(Active("/Canvas/MainMenuPanel/iButton"), modeOneOnly);
  EXPECT_EQ(Debug::Contains("______________"), !modeOneOnly);
  // The event carries the stored level even in a fixed mission: mode 0 logs level_0_start while it
  // plays record 20.
  EXPECT_EQ(Logged("level_" + std::to_string(c.level) + "_start"), 1);

  // The start button stays hidden while the briefing is typed; three seconds are enough for the
  // texts in this list.
  EXPECT_FALSE(Active("/Canvas/DescriptionPanel/StartGameButton"));
  Advance(3);
  EXPECT_EQ(TextOf("/Canvas/DescriptionPanel/DescriptionText"), c.briefing);
  EXPECT_TRUE(Active("/Canvas/DescriptionPanel/StartGameButton"));
}

// Modes 0 and 3 take the spawn point from record 2, the rest from 20 or 21.
INSTANTIATE_TEST_SUITE_P(
    Modes, LevelStartTest,
    testing::Values(
        StartCase{1, 4, "Level 5  Description", "3 : 00", 4, 4, "Catch the van."},
        StartCase{1, 1, "Level 2  Description", "", 1, 1, "Level 2 task."},
        StartCase{0, 0, "Level 20  Description", "4 : 00", 2, 20, "Free ride briefing."},
        StartCase{3, 0, "Level 21  Description", "5 : 00", 2, 21, "Night run briefing."}));

class LevelStart : public GameplayScene {};

TEST_F(LevelStart, TimedModeOneLevelStartsItsCountdownFromTheStartButton) {
  Play(1, 4);
  EXPECT_FLOAT_EQ(Countdown(), 3);
  // The three seconds of typing inside StartDriving do not count: one second after the press the
  // display reads 02:59.
  StartDriving();
  EXPECT_FALSE(Active("/Canvas/DescriptionPanel"));
  Advance(1);
  EXPECT_EQ(TextOf("/Canvas/TimerObject/TimerText"), "02:59");
}

TEST_F(LevelStart, UntimedLevelStartsNoCountdown) {
  Play(1, 1);
  StartDriving();
  EXPECT_FALSE(Active("/Canvas/DescriptionPanel"));
  // More than a minute, so a countdown started by mistake would have changed the display or opened
  // the panel.
  Advance(70);
  EXPECT_EQ(TextOf("/Canvas/TimerObject/TimerText"), "");
  EXPECT_FALSE(Active("/Canvas/TimeOutPanel"));
}

// A fixed mission plays by its own record, whatever level was stored last (level 4 counts down
// three minutes): its own limit, none when it is untimed, and its own ending and reward.
struct FixedMissionCase {
  // `record` is the index in levelDetail that the mode is tied to. The test passes level 4 as the
  // stored level throughout, so any value taken from there would stand out.
  int mode, record;
  std::string firstTick, ending;
  int reward;
  friend void PrintTo(const FixedMissionCase& c, std::ostream* os) { *os << "mode " << c.mode; }
};

class FixedMission : public GameplayScene, public testing::WithParamInterface<FixedMissionCase> {
protected:
  // Builds the path from the mission's record and not from the stored level: for mode 0,
  // "TimeBase" becomes GameController.levelDetail.20.TimeBase.
  std::string Field(const std::string& name) {
    return "GameController.levelDetail." + std::to_string(GetParam().record) + "." + name;
  }
};

TEST_P(FixedMission, CountsDownByItsOwnRecord) {
  Play(GetParam().mode, 4);
  StartDriving();
  Advance(1);
  // The stored level's three minutes would show 02:59 here; the mission's own four or five show
  // 03:59 or 04:59.
  EXPECT_EQ(TextOf("/Canvas/TimerObject/TimerText"), GetParam().firstTick);
}

TEST_P(FixedMission, AnUntimedMissionNeverTimesOut) {
  LoadLevel(GetParam().mode, 4);
  // Must come before the first frame, in which the start reads whether the level is timed.
  Set("/Level", Field("TimeBase"), false);
  Frames(1);
  EXPECT_FALSE(Active("/Canvas/TimerObject"));
  StartDriving();
  // The stored level's three minutes would run out after 181 seconds, so 200 are enough to catch a
  // countdown taken from it.
  Advance(200);
  EXPECT_FALSE(Active("/Canvas/TimeOutPanel"));
}

TEST_P(FixedMission, EndsWithItsOwnTextAndReward) {
  Play(GetParam().mode, 4);
  // The reward is measured as a difference, so it does not depend on the coins held at the start.
  int coins = Progress().Coin();
  StartDriving();
  Call("/Level", "GameController.TaskComplete");
  // Covers the fade, the typed ending and the count by tens, which for 2130 takes 213 steps; the
  // coins are paid only at its end.
  Advance(30);
  EXPECT_EQ(TextOf("/Canvas/CutScenePanel/CutSceneText"), GetParam().ending);
  EXPECT_EQ(Progress().Coin() - coins, GetParam().reward);
}

INSTANTIATE_TEST_SUITE_P(Missions, FixedMission,
                         testing::Values(FixedMissionCase{0, 20, "03:59", "Level 21 done.", 2130},
                                         FixedMissionCase{3, 21, "04:59", "Level 22 done.", 2230}));

TEST_F(LevelStart, TypesTheBriefingOneLetterEachFortiethOfASecond) {
  LoadLevel(1, 4);
  // The é takes two bytes in UTF-8 but must be typed as one letter, never shown in halves.
  Set("/Level", "GameController.levelDetail.4.Description", std::string("Go é!"));
  Frames(1);
  // The first letter at once, then one more per 0.025 s wait.
  EXPECT_EQ(TextOf("/Canvas/DescriptionPanel/DescriptionText"), "G");
  // A wait of 0.025 s spans two frames, so each letter takes two: "Go" after 2 more frames, and
  // the space, é and ! after another 6. One last wait passes before the button appears.
  Frames(2);
  EXPECT_EQ(TextOf("/Canvas/DescriptionPanel/DescriptionText"), "Go");
  Frames(6);
  EXPECT_EQ(TextOf("/Canvas/DescriptionPanel/DescriptionText"), "Go é!");
  EXPECT_FALSE(Active("/Canvas/DescriptionPanel/StartGameButton"));
  Frames(2);
  EXPECT_TRUE(Active("/Canvas/DescriptionPanel/StartGameButton"));
}

// With no letters to type there is no wait either, and the button is there after the first frame.
TEST_F(LevelStart, EmptyBriefingShowsTheStartButtonAtOnce) {
  LoadLevel(1, 4);
  Set("/Level", "GameController.levelDetail.4.Description", std::string());
  Frames(1);
  EXPECT_TRUE(Active("/Canvas/DescriptionPanel/StartGameButton"));
}

TEST_F(LevelStart, PauseHaltsTheBriefing) {
  Play(1, 0);
  Frames(3);
  Press("/Canvas/MainMenuPanel/PauseButton");
  // Read after the press, so it holds what was typed when time stopped. The five seconds that
  // follow would finish the whole text if typing went on.
  std::string typed = TextOf("/Canvas/DescriptionPanel/DescriptionText");
  Advance(5);
  EXPECT_EQ(TextOf("/Canvas/DescriptionPanel/DescriptionText"), typed);
  Press("/Canvas/PausePanel/Resume");
  Advance(1);
  EXPECT_EQ(TextOf("/Canvas/DescriptionPanel/DescriptionText"), "Drive to the harbour.");
}

TEST_F(LevelStart, OpenWorldModeOffersTasksAndUpdatesRewardedButtonsAfterFiveSeconds) {
  // This mode takes its spawn point from the stored level, here 6, but shows neither that level's
  // content nor the city.
  Play(2, 6);
  EXPECT_FALSE(Active("/Canvas/Descriptionpanel"));
  EXPECT_FALSE(Active("/Canvas/TimerPanel"));
  EXPECT_FALSE(Active("/City/Content"));
  EXPECT_FALSE(Active("/Levels/L6"));
  EXPECT_EQ(PositionOf("/Vehicles/Car0"), PositionOf("/Spawns/Spawn6"));
  EXPECT_EQ(Logged("level_6_start"), 1);
  EXPECT_EQ(TextOf("/Canvas/DescriptionPanel/DescriptionText"), "");

  // No rewarded ad is ready, but the buttons keep the scene's setting until the delay ends.
  Advance(4.9);
  EXPECT_TRUE(Interactable("/Canvas/TimeOutPanel/TimeOutAdsButton"));
  Advance(0.2);
  EXPECT_FALSE(Interactable("/Canvas/TimeOutPanel/TimeOutAdsButton"));
  EXPECT_FALSE(Interactable("/Canvas/RevivePanel/ReviveLevelFButton"));
  EXPECT_FALSE(Interactable("/Canvas/LevelCompletePanel/LevelCompleteWatchAdButton"));
  // The steps add up to 14.9 seconds here and 15.1 after the next one, so the alert panel opens at
  // 15.
  Advance(9.8);
  EXPECT_FALSE(Active("/Canvas/AlertPanel"));
  Advance(0.2);
  EXPECT_TRUE(Active("/Canvas/AlertPanel"));
}

// The buttons are set anew at each start. The scene has them switched on, so the second round
// shows that a start without an ad turns them off.
TEST_F(LevelStart, RewardedButtonsFollowTheAdAtLevelStart) {
  RewardedReady(true);
  Play(1, 4);
  EXPECT_TRUE(Interactable("/Canvas/TimeOutPanel/TimeOutAdsButton"));
  EXPECT_TRUE(Interactable("/Canvas/RevivePanel/ReviveLevelFButton"));
  EXPECT_TRUE(Interactable("/Canvas/LevelCompletePanel/LevelCompleteWatchAdButton"));
  RewardedReady(false);
  Play(1, 4);
  EXPECT_FALSE(Interactable("/Canvas/TimeOutPanel/TimeOutAdsButton"));
  EXPECT_FALSE(Interactable("/Canvas/RevivePanel/ReviveLevelFButton"));
  EXPECT_FALSE(Interactable("/Canvas/LevelCompletePanel/LevelCompleteWatchAdButton"));
}

TEST_F(LevelStart, ModeOutsideTheFourOnlyReportsTheStart) {
  // The start event is logged for any mode, but no vehicle, city or briefing follows, and the
  // timer panel stays as the scene has it.
  Play(7, 3);
  EXPECT_EQ(Logged("level_3_start"), 1);
  EXPECT_FALSE(Active("/Vehicles/Car0"));
  EXPECT_FALSE(Active("/City/Content"));
  EXPECT_TRUE(Active("/Canvas/TimerPanel"));
  EXPECT_EQ(TextOf("/Canvas/DescriptionPanel/LevelText"), "");
  // Longer than the 15 seconds after which mode 2 opens the alert, and than any briefing takes to
  // bring up its button.
  Advance(20);
  EXPECT_FALSE(Active("/Canvas/AlertPanel"));
  EXPECT_FALSE(Active("/Canvas/DescriptionPanel/StartGameButton"));
}

TEST_F(LevelStart, StartsTheLevelAtFullSpeed) {
  // A level can be entered with time stopped, as the pause panel's Next leaves it, so the start
  // has to set the scale itself.
  Time::timeScale = 0;
  Play(1, 0);
  EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(LevelStart, AsksForTheLoadingInterstitialUnlessAdsAreRemoved) {
  // Only the value 1 removes the ads; 2 behaves like 0. No interstitial is ready, so the log line
  // is the sign that one was asked for.
  for (int flag : {0, 2, 1}) {
    // The log carries over between rounds, and an old line would pass for a new request.
    Debug::Clear();
    RemoveAds(flag);
    // No frame is run: the request is made while the scene loads, before the starts.
    LoadLevel(1, 0);
    EXPECT_EQ(Debug::Contains("Interstitial Not Ready Yet"), flag != 1) << "RemoveAds " << flag;
  }
}

TEST_F(LevelStart, CharacterOnePlacesTheMotorbikeWithItsRider) {
  // The third argument picks the character, and with it the vehicle: 1 brings the motorbike in
  // place of the car, with that character's own rider seated on it.
  Play(1, 4, 1);
  EXPECT_TRUE(Active("/Vehicles/Bike1"));
  EXPECT_FALSE(Active("/Vehicles/Car0"));
  EXPECT_EQ(PositionOf("/Vehicles/Bike1"), PositionOf("/Spawns/Spawn4"));
  EXPECT_EQ(Get<ObjectRef<Transform>>("/Vehicles/Bike1", "MotorbikeController.rider").get(),
            Find("/Characters/Hero1/Rider")->transform());
  EXPECT_TRUE(Active("/Characters/Hero1"));
  EXPECT_FALSE(Active("/Characters/Hero0"));
}

TEST_F(LevelStart, ChaseCameraTakesTheChosenVehicleWhenItStarts) {
  Play(1, 0);
  Frames(1);  // the camera was switched on by the start and starts a frame later
  EXPECT_EQ(Get<ObjectRef<Transform>>("/Vehicles/Cam0", "SmoothFollowCamera.target").get(),
            Find("/Vehicles/Car0")->transform());
}
