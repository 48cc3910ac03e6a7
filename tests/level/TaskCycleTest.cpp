/*
 * Follows the task loop of mode 2: an offer appears after a wait, accepting it starts a randomly
 * drawn task, declining it brings a later offer, and aborting leads to the loading scene.
 * WaitForOffer takes a test to the first offer; from there it presses buttons and moves time on
 * with Advance. The last test covers the info panel in mode 1.
 */
#include <set>

#include "GameplayScene.h"
#include "platform/runtime/Random.h"
#include "platform/ui/Animator.h"

class TaskCycle : public GameplayScene {
protected:
  // Mode 2, until the first offer is on screen.
  void WaitForOffer() {
    Play(2, 0);
    Advance(15.1);
    // A fatal assertion only compiles in a function returning void, so this helper cannot return a
    // value.
    ASSERT_TRUE(Active("/Canvas/AlertPanel"));
  }
  int ActiveTasks() {
    int n = 0;
    // Task0 is included in the count although it is never drawn, so turning it on by mistake would
    // be noticed.
    for (int i = 0; i < 20; ++i) n += Active("/Tasks/Task" + std::to_string(i));
    return n;
  }
};

TEST_F(TaskCycle, AcceptActivatesOneOfTheNineteenTasksAndTheVehicleSwitches) {
  WaitForOffer();
  Press("/Canvas/AlertPanel/Accept");
  int index = Get<int>("/Level", "GameController.Index");
  EXPECT_GE(index, 1);
  EXPECT_LE(index, 19);
  EXPECT_TRUE(Active("/Tasks/Task" + std::to_string(index)));
  EXPECT_EQ(ActiveTasks(), 1);
  EXPECT_FALSE(Active("/Canvas/AlertPanel"));
  EXPECT_TRUE(Active("/Canvas/AbortMissionBtn"));
  EXPECT_TRUE(Active("/Canvas/bikeBtn"));
  EXPECT_TRUE(Active("/Canvas/HelicopterBtn"));
  EXPECT_EQ(Logged("level_" + std::to_string(index) + "_start"), 1);
  Advance(30);
  EXPECT_FALSE(Active("/Canvas/AlertPanel"));  // no new offer while a task is on
}

TEST_F(TaskCycle, DrawsAreNeverZeroAndReachEveryTask) {
  // With 19 equally likely tasks, the chance of missing a given one in 400 draws is (18/19)^400,
  // far below one in a million; the seed makes the run repeatable.
  Random::InitState(20261223);
  Play(2, 0);
  std::set<int> drawn;
  for (int i = 0; i < 400; ++i) {
    Call("/Level", "GameController.LoadRandomTask");
    drawn.insert(Get<int>("/Level", "GameController.Index"));
  }
  EXPECT_EQ(drawn.size(), 19u);
  EXPECT_EQ(*drawn.begin(), 1);
  EXPECT_EQ(*drawn.rbegin(), 19);
  EXPECT_FALSE(Active("/Tasks/Task0"));
}

TEST_F(TaskCycle, DeclineBeforeAnyAcceptHidesTaskZeroAndOffersAgainTenSecondsLater) {
  WaitForOffer();
  // Turned on by hand, since otherwise there would be nothing to see being hidden.
  Find("/Tasks/Task0")->SetActive(true);
  Press("/Canvas/AlertPanel/Decline");
  EXPECT_FALSE(Active("/Tasks/Task0"));
  EXPECT_FALSE(Active("/Canvas/AlertPanel"));
  // 9.9 s and then 10.1 s bracket the ten-second wait.
  Advance(9.9);
  EXPECT_FALSE(Active("/Canvas/AlertPanel"));
  Advance(0.2);
  EXPECT_TRUE(Active("/Canvas/AlertPanel"));
}

TEST_F(TaskCycle, DeclineHidesTheLastAcceptedTask) {
  WaitForOffer();
  Press("/Canvas/AlertPanel/Accept");
  std::string task = "/Tasks/Task" + std::to_string(Get<int>("/Level", "GameController.Index"));
  // Accepting closed the panel and no offer comes during a task, so it is reopened by hand.
  Find("/Canvas/AlertPanel")->SetActive(true);
  Press("/Canvas/AlertPanel/Decline");
  EXPECT_FALSE(Active(task));
  EXPECT_EQ(ActiveTasks(), 0);
}

TEST_F(TaskCycle, AbortWhilePausedLoadsTheLoadingScene) {
  WaitForOffer();
  Press("/Canvas/AlertPanel/Accept");
  Press("/Canvas/MainMenuPanel/PauseButton");
  Press("/Canvas/AbortMissionBtn");
  Frames(1);
  EXPECT_EQ(LoadedScene(), "LoadingScene");
  // The pause outlasts the scene change: loading does not set the time scale back to 1.
  EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST_F(TaskCycle, InfoButtonMovesThePanelInAndOut) {
  Play(1, 0);
  Animator* panel = Find("/Canvas/InfoPanel")->GetComponent<Animator>();
  for (bool in : {true, false, true}) {
    Press("/Canvas/MainMenuPanel/iButton");
    EXPECT_EQ(panel->GetBool("Move"), in);
    EXPECT_EQ(panel->GetBool("Back"), !in);
  }
  EXPECT_FALSE(Get<bool>("/Level", "GameController.InfoCheck"));
}
