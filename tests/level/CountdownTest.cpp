#include "GameplayScene.h"

namespace {
const char* kTimer = "/Canvas/TimerObject/TimerText";
}

struct DisplayCase {
  float minutes;   // the level's time limit
  double seconds;  // after the start button
  std::string shown;
  friend void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.minutes << " min, " << c.seconds << " s";
  }
};

class CountdownDisplay : public GameplayScene, public testing::WithParamInterface<DisplayCase> {};

TEST_P(CountdownDisplay, ShowsMinutesAndSecondsLeft) {
  const DisplayCase& c = GetParam();
  LoadLevel(1, 4);
  Set("/Level", "GameController.levelDetail.4.Time", c.minutes);
  Frames(1);
  StartDriving();
  Advance(c.seconds);
  EXPECT_EQ(TextOf(kTimer), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Times, CountdownDisplay,
                         testing::Values(DisplayCase{2, 0.5, "2 : 00"}, DisplayCase{2, 1, "01:59"},
                                         DisplayCase{2, 50, "01:10"}, DisplayCase{2, 51, "01:09"},
                                         DisplayCase{2, 60, "01:00"}, DisplayCase{2, 61, "00:59"},
                                         DisplayCase{2, 120, "00:00"}, DisplayCase{13, 30, "12:30"},
                                         DisplayCase{4, 55, "03:05"},
                                         DisplayCase{2.5f, 1, "01.5:59"}));

class CountdownRun : public GameplayScene {
protected:
  // Mode 1, level 0: a timed level of 2 minutes, counting once the briefing is closed.
  void Drive() {
    Play(1, 0);
    StartDriving();
  }
};

TEST_F(CountdownRun, OpensTheTimeOutPanel121SecondsAfterTheStartAndEnds) {
  Drive();
  Advance(120.9);
  EXPECT_EQ(TextOf(kTimer), "00:00");
  EXPECT_FALSE(Active("/Canvas/TimeOutPanel"));
  Advance(0.1);
  EXPECT_TRUE(Active("/Canvas/TimeOutPanel"));
  EXPECT_FLOAT_EQ(Countdown(), 0);
  EXPECT_FALSE(Get<bool>("/Level", "GameController.DieCheck"));
  EXPECT_EQ(Time::timeScale, 1.0f);
  // Nothing counts any more: a later minute on the clock stays as it is.
  Set("/Level", "GameController.timercount", 1.0f);
  Advance(5);
  EXPECT_EQ(TextOf(kTimer), "00:00");
}

TEST_F(CountdownRun, DieCheckFreezesTheDisplayAndClearingItResumesFromThere) {
  Drive();
  Advance(10);
  EXPECT_EQ(TextOf(kTimer), "01:50");
  Set("/Level", "GameController.DieCheck", true);
  Advance(30);
  EXPECT_EQ(TextOf(kTimer), "01:50");
  Set("/Level", "GameController.DieCheck", false);
  Advance(2);
  EXPECT_EQ(TextOf(kTimer), "01:48");
}

TEST_F(CountdownRun, StandsStillWhilePaused) {
  Drive();
  Advance(5);
  Press("/Canvas/MainMenuPanel/PauseButton");
  Advance(30);
  EXPECT_EQ(TextOf(kTimer), "01:55");
  Press("/Canvas/PausePanel/Resume");
  Advance(1);
  EXPECT_EQ(TextOf(kTimer), "01:54");
}

// A second countdown shares the minutes: each takes one whenever its own seconds run out.
TEST_F(CountdownRun, TwoCountdownsShareTheMinutes) {
  Drive();
  Advance(0.5);
  Call("/Level", "GameController.StartGame");
  Advance(1);
  EXPECT_FLOAT_EQ(Countdown(), 0);  // both took a minute at their first step
  Advance(60);
  EXPECT_TRUE(Active("/Canvas/TimeOutPanel"));
}
