/*
 * Checks how a level ends and how the player leaves it: the win with its reward and unlocking, the
 * crash or time-out with its revive, and the pause menu's ways out. A test brings the fixture
 * scene to the state it needs, sets off the event through Call or a button Press, then lets frames
 * or seconds pass and reads panels, texts, coins, ads and the time scale. Ad readiness and the
 * RemoveAds flag are set before Play, because the scene takes them up as it starts.
 * GameController.DieCheck links the endings: a win and an offered revive both raise it, a revive
 * clears it, and the countdown stands still in between.
 */
#include "GameplayScene.h"
#include "platform/input/Input.h"
#include "platform/media/AudioOutput.h"
#include "platform/runtime/Log.h"

namespace {
const char* kTotal = "/Canvas/LevelCompletePanel/TotalRewardText";
const char* kTimer = "/Canvas/TimerObject/TimerText";
}  // namespace

// Adds to the gameplay fixture what the endings need: playing a win out to its payment, setting
// the stored progress, and asking what the ad network and the audio output did.
class LevelOutcome : public GameplayScene {
protected:
  // Completes the level and plays the sequence out, up to the payment; returns every total
  // the panel showed.
  std::vector<std::string> Complete() {
    // The record and the total are read before TaskComplete, since a win can move CurrentLevel on
    // to the next level. The record is the one CurrentLevel names, so this helper suits mode 1,
    // where the level played is the level stored.
    std::string record =
        "GameController.levelDetail." + std::to_string(GameManager::Instance().CurrentLevel) + ".";
    // The fixture's level 0 gives 500 + 3 * 100 = 800. The loop below needs this number to know
    // when the count has ended.
    int total =
        Get<int>("/Level", record + "WinReward") + Get<int>("/Level", "GameController.TaskCount") *
                                                       Get<int>("/Level", record + "PerTaskReward");
    Call("/Level", "GameController.TaskComplete");
    std::vector<std::string> shown;
    // The limit of 3600 frames ends the loop when the total never appears, so a broken sequence
    // fails in the caller's checks instead of hanging the run.
    for (int frame = 0; frame < 60 * 60; ++frame) {
      Frames(1);
      if (!Active(kTotal)) continue;
      std::string now = TextOf(kTotal);
      // Frames that repeat the last text are dropped, so the result lists the steps of the count
      // and does not depend on how many frames each one stays up.
      if (shown.empty() || shown.back() != now) shown.push_back(now);
      // Stops in the very frame that shows the total. RewardCount reads the coins right after
      // this, so the payment must have been made by then.
      if (now == std::to_string(total)) break;
    }
    return shown;
  }
  // Level and UnlockLevel are stored separately and a win compares them, so a test sets both,
  // before Play.
  static void SetProgress(int level, int unlockLevel) {
    Progress().SetLevel(level);
    Progress().SetUnlockLevel(unlockLevel);
  }
  static bool RectBannerShown() { return LocalAdNetwork::Get().IsBannerOnScreen(false); }
  // showing() yields an optional, so comparing it with another optional also covers the case of no
  // ad on screen, which gives false.
  static bool InterstitialShown() {
    return LocalAdNetwork::Get().showing() == std::optional(AdSlot::Interstitial);
  }
  // Counts every play of the clip recorded so far, finished or not. A test that repeats its steps
  // must therefore compare with a count taken beforehand.
  static int Heard(const std::string& clip) {
    int n = 0;
    for (const HeardSound& s : AudioOutput::Heard()) n += s.clip == clip;
    return n;
  }
};

// ---------------------------------------------------------------- completion

TEST_F(LevelOutcome, CompletionRunsTheCutSceneThenCountsTheRewardUpAndPaysIt) {
  // Coins held beforehand show that the reward is added to them and does not replace them: 40 +
  // 800 = 840 at the end.
  Progress().SetCoin(40);
  Play(1, 0);
  Call("/Level", "GameController.TaskComplete");
  EXPECT_TRUE(Get<bool>("/Level", "GameController.DieCheck"));
  EXPECT_TRUE(Active("/Canvas/FadeInFadeOutPanel"));
  // The fade lasts one second: nothing has changed at 0.95 s, and the cut-scene stands at 1.05 s
  // with the driving controls gone.
  Advance(0.95);
  EXPECT_FALSE(Active("/EndGame"));
  Advance(0.1);
  EXPECT_TRUE(Active("/EndGame"));
  EXPECT_TRUE(Active("/Canvas/CutScenePanel"));
  EXPECT_FALSE(Active("/Canvas/BikeController"));
  EXPECT_FALSE(Active("/Canvas/CarController"));
  EXPECT_FALSE(Active("/Canvas/MainMenuPanel"));
  // The cut-scene holds the player's character and vehicle, the enemy character of `Value`
  // and the enemy vehicle of the player's enemy record.
  for (const char* shown : {"P0", "PV0", "EC1", "EV1"})
    EXPECT_TRUE(Active(std::string("/EndGame/") + shown)) << shown;
  for (const char* hidden : {"P1", "PV1", "EC0", "EV0"})
    EXPECT_FALSE(Active(std::string("/EndGame/") + hidden)) << hidden;

  Advance(4);  // the end description is typed into the cut-scene and the briefing text
  EXPECT_EQ(TextOf("/Canvas/CutScenePanel/CutSceneText"), "Well done!");
  // The ending is appended to the briefing, not put in its place. The briefing's 21 letters are
  // typed in under a second, so they are complete before the cut-scene begins to add its own.
  EXPECT_EQ(TextOf("/Canvas/DescriptionPanel/DescriptionText"), "Drive to the harbour.Well done!");
  EXPECT_TRUE(Active("/Canvas/LevelCompletePanel"));
  EXPECT_EQ(TextOf("/Canvas/LevelCompletePanel/TaskRewardText"), "3 X 100");
  EXPECT_EQ(TextOf("/Canvas/LevelCompletePanel/RewardText"), "500");
  // The panel is open but the count still runs, and the coins move only when it is over.
  EXPECT_EQ(Progress().Coin(), 40);
  Advance(10);
  EXPECT_EQ(TextOf(kTotal), "800");
  EXPECT_EQ(Progress().Coin(), 840);
  // totalR holds this level's reward alone, without the 40 coins held before.
  EXPECT_EQ(Get<int>("/Level", "GameController.totalR"), 800);
}

// One reward and the texts its count must show. An empty `shown` stands for the long list up to
// 800, which the test builds itself.
struct RewardCase {
  int win, perTask, tasks;
  std::vector<std::string> shown;  // totals after the empty text; none: 0, 10, ... 790, 800
  friend void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.win << " + " << c.tasks << " x " << c.perTask;
  }
};

class RewardCount : public LevelOutcome, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardCount, CountsUpByTensAndEndsOnTheTotal) {
  const RewardCase& c = GetParam();
  // LoadLevel, not Play, so that the reward fields are changed before the scene's first frame.
  LoadLevel(1, 0);
  Set("/Level", "GameController.levelDetail.0.WinReward", c.win);
  Set("/Level", "GameController.levelDetail.0.PerTaskReward", c.perTask);
  Set("/Level", "GameController.TaskCount", c.tasks);
  Frames(1);
  // The total's text shows as the scene left it for a moment, then the count starts.
  std::vector<std::string> expected = {""};
  // For 25 + 3 x 0 the whole list is "", 0, 10, 20, 25: the last step is cut short to land on the
  // total. A total of 0 gives just "" and 0.
  expected.insert(expected.end(), c.shown.begin(), c.shown.end());
  if (c.shown.empty()) {
    for (int n = 0; n < 800; n += 10) expected.push_back(std::to_string(n));
    expected.push_back("800");
  }
  EXPECT_EQ(Complete(), expected);
  EXPECT_EQ(Progress().Coin(), std::stoi(expected.back()));
}

INSTANTIATE_TEST_SUITE_P(Totals, RewardCount,
                         testing::Values(RewardCase{500, 100, 3, {}}, RewardCase{0, 100, 0, {"0"}},
                                         RewardCase{25, 0, 3, {"0", "10", "20", "25"}}));

// Called on its own, LevelCompleteF fills in the total but leaves the coins at 0; the payment
// belongs to the sequence that TaskComplete starts.
TEST_F(LevelOutcome, LevelCompleteFShowsTheTotalWithoutPaying) {
  Play(1, 0);
  Call("/Level", "GameController.LevelCompleteF");
  EXPECT_EQ(TextOf(kTotal), "800");
  EXPECT_EQ(Progress().Coin(), 0);
}

// The first three numbers are the state before the win: the two stored counters and the level
// played. The next three are the same values in another order afterwards: level played, Level,
// UnlockLevel.
struct UnlockCase {
  int level, unlockLevel, current;
  int currentAfter, levelAfter, unlockAfter;
  bool nextShown;
  friend void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << "Level " << c.level << ", UnlockLevel " << c.unlockLevel << ", playing " << c.current;
  }
};

class Unlock : public LevelOutcome, public testing::WithParamInterface<UnlockCase> {};

// When Level equals UnlockLevel, a win adds one to both and to CurrentLevel; when they differ, all
// three stay. The level played does not enter into it: with 5 and 5 stored, replaying level 2
// gives 6 and 6 and moves CurrentLevel to 3.
TEST_P(Unlock, UnlocksTheNextLevelOnlyWhenTheCountersAgree) {
  const UnlockCase& c = GetParam();
  SetProgress(c.level, c.unlockLevel);
  Play(1, c.current);
  Complete();
  EXPECT_EQ(GameManager::Instance().CurrentLevel, c.currentAfter);
  EXPECT_EQ(Progress().Level(), c.levelAfter);
  EXPECT_EQ(Progress().UnlockLevel(), c.unlockAfter);
  EXPECT_EQ(Active("/Canvas/LevelCompletePanel/nextBtn"), c.nextShown);
  // The log line names the new UnlockLevel and belongs to a real unlock only. With 7 and 5 stored
  // nothing moves, so "unlocklevel5" must be absent.
  bool unlocked = c.levelAfter != c.level;
  EXPECT_EQ(Debug::Contains("unlocklevel" + std::to_string(c.unlockAfter)), unlocked);
}

// The next button depends on UnlockLevel after the win: the two rows that end on 19 hide it, while
// 20 shows it again. The last row has Level 7 and still hides it, so Level is not what decides.
INSTANTIATE_TEST_SUITE_P(Counters, Unlock,
                         testing::Values(UnlockCase{4, 4, 4, 5, 5, 5, true},
                                         UnlockCase{5, 5, 2, 3, 6, 6, true},  // an old level
                                         UnlockCase{7, 5, 4, 4, 7, 5, true},
                                         UnlockCase{18, 18, 18, 19, 19, 19, false},
                                         UnlockCase{19, 19, 19, 20, 20, 20, true},
                                         UnlockCase{7, 19, 4, 4, 7, 19, false}));

// Stored counters of 7 and 5 differ, so the win leaves CurrentLevel at 4 and the next button loads
// that same level again.
TEST_F(LevelOutcome, NextLevelButtonReplaysTheLevelWhenNothingWasUnlocked) {
  SetProgress(7, 5);
  Play(1, 4);
  Complete();
  Press("/Canvas/LevelCompletePanel/nextBtn");
  Frames(1);
  EXPECT_EQ(LoadedScene(), "LoadingScene");
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 4);
}

TEST_F(LevelOutcome, CompletionEndsWithTheBannerAndInterstitialUnlessAdsAreRemoved) {
  // The flag value 1 means ads are removed. That round goes first, so its check for no banner
  // cannot meet one left up by the other round.
  for (int flag : {1, 0}) {
    RemoveAds(flag);
    LocalAdNetwork::Get().SetReady(AdSlot::Interstitial, true);
    Play(1, 0);
    Complete();
    EXPECT_EQ(RectBannerShown(), flag != 1);
    EXPECT_EQ(InterstitialShown(), flag != 1);
    LocalAdNetwork::Get().Close();
  }
}

TEST_F(LevelOutcome, WatchingTheAdDoublesTheReward) {
  RewardedReady(true);
  Play(1, 0);
  Complete();
  // Complete has already paid 800, so the ad adds 800 more and the shown total follows to 1600.
  // The button is then switched off, which keeps one win from being doubled twice.
  Press("/Canvas/LevelCompletePanel/LevelCompleteWatchAdButton");
  EXPECT_TRUE(LocalAdNetwork::Get().Reward());
  Frames(2);
  EXPECT_EQ(TextOf(kTotal), "1600");
  EXPECT_EQ(Progress().Coin(), 1600);
  EXPECT_FALSE(Interactable("/Canvas/LevelCompletePanel/LevelCompleteWatchAdButton"));
  EXPECT_EQ(TextOf("/Shop/MessagePanel/MessageText"), "Your Reward Doubled Successfully");
}

TEST_F(LevelOutcome, WithoutAReadyAdTheDoubledRewardDoesNothing) {
  Play(1, 0);
  Complete();
  // Called directly because the button is not interactable without a ready ad; the function itself
  // must also leave total and coins alone.
  Call("/Level", "GameController.LevelCompleteWatcAdFunction");
  Frames(2);
  EXPECT_EQ(TextOf(kTotal), "800");
  EXPECT_EQ(Progress().Coin(), 800);
}

// ---------------------------------------------------------------- failure and revive

TEST_F(LevelOutcome, CrashOffersTheReviveOneSecondLaterAndFreezesTheCountdownThen) {
  // Character 1 rides the motorbike, the vehicle whose Crash is called below.
  Play(1, 0, 1);
  StartDriving();
  Advance(10);
  Call("/Vehicles/Bike1", "MotorbikeController.Crash");
  // The countdown runs on through the second between the crash and the panel, and DieCheck rises
  // only as the panel opens.
  Advance(0.95);
  EXPECT_FALSE(Active("/Canvas/RevivePanel"));
  EXPECT_FALSE(Get<bool>("/Level", "GameController.DieCheck"));
  Advance(0.1);
  EXPECT_TRUE(Active("/Canvas/RevivePanel"));
  EXPECT_TRUE(Get<bool>("/Level", "GameController.DieCheck"));
  std::string frozen = TextOf(kTimer);
  Advance(5);
  EXPECT_EQ(TextOf(kTimer), frozen);
}

TEST_F(LevelOutcome, ReviveAfterACrashResumesTheFrozenCountdown) {
  RewardedReady(true);
  Play(1, 0, 1);
  StartDriving();
  Advance(10);
  Call("/Vehicles/Bike1", "MotorbikeController.Crash");
  Advance(1.5);
  // Ten seconds of driving and the one before the panel make 11, so 02:00 has become 01:49. The
  // last half second is already frozen, and one second after the revive shows 01:48.
  EXPECT_EQ(TextOf(kTimer), "01:49");
  Press("/Canvas/RevivePanel/ReviveLevelFButton");
  ASSERT_TRUE(LocalAdNetwork::Get().Reward());
  Frames(2);
  EXPECT_FALSE(Active("/Canvas/RevivePanel"));
  EXPECT_FALSE(Get<bool>("/Level", "GameController.DieCheck"));
  EXPECT_EQ(PositionOf("/Vehicles/Bike1"), PositionOf("/Spawns/Revive"));
  EXPECT_NEAR(Find("/Vehicles/Bike1")->transform()->eulerAngles().y, 270, 1e-3f);
  Advance(1);
  EXPECT_EQ(TextOf(kTimer), "01:48");
  EXPECT_EQ(TextOf("/Shop/MessagePanel/MessageText"), "Revive Player Successfully");
}

TEST_F(LevelOutcome, ReviveAfterTheTimeOutGivesOneMoreMinute) {
  RewardedReady(true);
  Play(1, 0);
  StartDriving();
  // A two-minute level times out after 2 * 60 + 1 = 121 seconds, the extra second being the one
  // that 00:00 stays up.
  Advance(121);
  ASSERT_TRUE(Active("/Canvas/TimeOutPanel"));
  Press("/Canvas/TimeOutPanel/TimeOutAdsButton");
  ASSERT_TRUE(LocalAdNetwork::Get().Reward());
  Frames(2);
  EXPECT_FALSE(Active("/Canvas/TimeOutPanel"));
  // The revive sets one minute but leaves the old text until the next tick. The new minute then
  // runs like the first ones, for 60 + 1 = 61 seconds.
  EXPECT_FLOAT_EQ(Countdown(), 1);
  EXPECT_EQ(TextOf(kTimer), "00:00");
  Advance(1);
  EXPECT_EQ(TextOf(kTimer), "00:59");
  Advance(60);
  EXPECT_TRUE(Active("/Canvas/TimeOutPanel"));
}

TEST_F(LevelOutcome, GivingUpShowsTheFailedPanelWithAdsUnlessRemoved) {
  for (int flag : {1, 0}) {
    RemoveAds(flag);
    LocalAdNetwork::Get().SetReady(AdSlot::Interstitial, true);
    Play(1, 0);
    Frames(1);  // the banner service has started
    Call("/Level", "GameController.LevelFailedF");
    // LevelFailedF opens the revive panel after a delay, so the wait must pass it before GiveUp
    // can be pressed.
    Advance(1.1);
    Press("/Canvas/RevivePanel/GiveUp");
    EXPECT_TRUE(Active("/Canvas/LevelFailedPanel"));
    EXPECT_EQ(RectBannerShown(), flag != 1);
    EXPECT_EQ(InterstitialShown(), flag != 1);
    LocalAdNetwork::Get().Close();
  }
}

// One end at a time: a crash or a time-out after the goal opens no failure panel over the win,
// and a goal reached behind an open failure panel does not win over it.
TEST_F(LevelOutcome, AWonLevelOpensNoFailurePanel) {
  Play(1, 0, 1);
  StartDriving();
  Call("/Level", "GameController.TaskComplete");
  Call("/Vehicles/Bike1", "MotorbikeController.Crash");
  // Long enough for the one-second delay after which a crash would otherwise open the revive
  // panel. The call below then tries the failed panel directly, past any delay.
  Advance(1.5);
  Call("/Level", "GameController.LevelFaildPanelActive");
  EXPECT_FALSE(Active("/Canvas/RevivePanel"));
  EXPECT_FALSE(Active("/Canvas/LevelFailedPanel"));
  Advance(10);
  EXPECT_TRUE(Active("/Canvas/LevelCompletePanel"));
  EXPECT_FALSE(Active("/Canvas/RevivePanel"));
}

TEST_F(LevelOutcome, AGoalBehindAnOpenFailurePanelDoesNotWin) {
  Play(1, 0, 1);
  StartDriving();
  Call("/Vehicles/Bike1", "MotorbikeController.Crash");
  Advance(1.5);
  ASSERT_TRUE(Active("/Canvas/RevivePanel"));
  Call("/Level", "GameController.TaskComplete");
  // Far longer than a win needs to bring up its panel, about five seconds, so a win that was
  // merely delayed would show here.
  Advance(12);
  EXPECT_FALSE(Active("/Canvas/LevelCompletePanel"));
  EXPECT_FALSE(Get<bool>("/Level", "GameController.LevelCompleted"));
}

// ---------------------------------------------------------------- pause and leaving

TEST_F(LevelOutcome, PauseStopsTimeWithAdsAndResumeHidesTheBanner) {
  for (int flag : {1, 0}) {
    RemoveAds(flag);
    LocalAdNetwork::Get().SetReady(AdSlot::Interstitial, true);
    Play(1, 0);
    Frames(1);
    // Earlier rounds have left clicks in the record, so the two from pause and resume are counted
    // from here.
    int clicks = Heard("click");
    Press("/Canvas/MainMenuPanel/PauseButton");
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(Active("/Canvas/PausePanel"));
    EXPECT_EQ(RectBannerShown(), flag != 1);
    EXPECT_EQ(InterstitialShown(), flag != 1);
    LocalAdNetwork::Get().Close();
    Press("/Canvas/PausePanel/Resume");
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Active("/Canvas/PausePanel"));
    EXPECT_FALSE(RectBannerShown());
    EXPECT_EQ(Heard("click"), clicks + 2);
  }
}

TEST_F(LevelOutcome, RetryFromPauseRestoresTimeThenReloadsTheLevel) {
  Play(1, 3);
  Press("/Canvas/MainMenuPanel/PauseButton");
  Press("/Canvas/PausePanel/Retry");
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(Active("/Canvas/LoadingPanel"));
  // The reload waits between 0.2 and 0.25 seconds behind the loading panel; the log line marks the
  // moment it happens.
  Advance(0.2);
  EXPECT_FALSE(Debug::Contains("Next Scene______"));
  Advance(0.05);
  EXPECT_TRUE(Debug::Contains("Next Scene______"));
  EXPECT_EQ(LoadedScene(), "LoadingScene");
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
}

// Unlike Retry, this way out keeps the time scale at 0 while the scene changes. The next level
// start sets it back to 1.
TEST_F(LevelOutcome, NextFromPauseLeavesTimeStopped) {
  Play(1, 3);
  Press("/Canvas/MainMenuPanel/PauseButton");
  Press("/Canvas/PausePanel/Next");
  Frames(1);
  EXPECT_EQ(LoadedScene(), "LoadingScene");
  EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST_F(LevelOutcome, HomeHidesTheCityAndTheBannerAndOpensTheMenu) {
  Play(1, 0);
  Frames(1);
  Press("/Canvas/MainMenuPanel/PauseButton");
  // Makes sure a banner is up, as the check that Home hides it would otherwise prove nothing.
  ASSERT_TRUE(RectBannerShown());
  Press("/Canvas/PausePanel/Home");
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(RectBannerShown());
  Frames(1);
  EXPECT_EQ(LoadedScene(), "MainMenu");
  EXPECT_TRUE(Exists("/City"));  // the city outlives the level, hidden
  EXPECT_FALSE(Active("/City/Content"));
}

// Two pick-ups are heard but one sound is playing: the second call restarts the clip instead of
// laying another over it.
TEST_F(LevelOutcome, CoinPickUpPlaysTheCoinSoundFromItsStart) {
  Play(1, 0);
  Call("/Level", "GameController.CoinSound");
  Call("/Level", "GameController.CoinSound");
  EXPECT_EQ(Heard("coin"), 2);
  EXPECT_EQ(AudioOutput::PlayingCount("coin"), 1);
}

TEST_F(LevelOutcome, TestersKeysSetTheTimeScale) {
  Play(1, 0);
  // Each scale differs from the one before it, so every step proves a change. Alpha0 follows
  // Alpha7 to show that the keys still work while time stands still.
  struct {
    KeyCode key;
    float scale;
  } keys[] = {{KeyCode::Alpha8, 0.05f},
              {KeyCode::Alpha9, 0.3f},
              {KeyCode::Alpha7, 0},
              {KeyCode::Alpha0, 1}};
  for (auto [key, scale] : keys) {
    Input::SetKey(key, true);
    Frames(1);
    // Released before the next key goes down, so that each frame sees a single key.
    Input::SetKey(key, false);
    EXPECT_EQ(Time::timeScale, scale) << Input::Name(key);
  }
  // Two keys in one frame: the slower one wins.
  Input::SetKey(KeyCode::Alpha0, true);
  Input::SetKey(KeyCode::Alpha7, true);
  Frames(1);
  EXPECT_EQ(Time::timeScale, 0.0f);
}
