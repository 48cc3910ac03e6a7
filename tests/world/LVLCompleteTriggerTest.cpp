#include "level/GameplayScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactDispatcher.h"

class LVLCompleteTriggerTest : public GameplayScene {
protected:
  void SetUp() override {
    GameplayScene::SetUp();
    Play(1, 0);
  }
  Collider* ColliderOf(const std::string& path) { return Find(path)->GetComponent<Collider>(); }
  void Enter(const std::string& other) {
    ContactDispatcher::Get().BeginTouch(ColliderOf(kGoal), ColliderOf(other));
  }
  void Leave(const std::string& other) {
    ContactDispatcher::Get().EndTouch(ColliderOf(kGoal), ColliderOf(other));
  }
  bool Completing() { return Get<bool>("/Level", "GameController.DieCheck"); }

  static constexpr const char* kGoal = "/Levels/L0/Goal";
  static constexpr const char* kBike = "/Vehicles/Car0/Sensor";  // tagged "Bike"
};

TEST_F(LVLCompleteTriggerTest, VehicleNotTaggedBikePassesThrough) {
  Enter("/Vehicles/Car0");  // tagged "vehicle"
  Advance(5);
  EXPECT_FALSE(Active("/EndCutScene"));
  EXPECT_FALSE(Completing());
}

TEST_F(LVLCompleteTriggerTest, BikeShowsTheCutSceneAndCompletesTheTaskThreeSecondsLater) {
  Enter(kBike);
  Frames(2);
  EXPECT_TRUE(Active("/EndCutScene"));
  Advance(2.9);
  EXPECT_FALSE(Completing());
  Advance(0.2);
  EXPECT_TRUE(Completing());
  EXPECT_TRUE(Active("/Canvas/FadeInFadeOutPanel"));
}

// Level 0 counts down two minutes: a goal reached with a second left is won, though the task
// completes after the countdown would have run out.
TEST_F(LVLCompleteTriggerTest, TheCountdownStopsAtTheGoal) {
  StartDriving();
  Advance(119);
  Enter(kBike);
  Advance(10);
  EXPECT_EQ(TextOf("/Canvas/TimerObject/TimerText"), "00:01");
  EXPECT_FALSE(Active("/Canvas/TimeOutPanel"));
  EXPECT_TRUE(Active("/Canvas/LevelCompletePanel"));
}

TEST_F(LVLCompleteTriggerTest, LeavingTheVolumeDoesNotCancelTheCompletion) {
  Enter(kBike);
  Advance(1);
  Leave(kBike);
  Advance(2.1);
  EXPECT_TRUE(Completing());
}

TEST_F(LVLCompleteTriggerTest, StoppedTimeHoldsTheCompletionBack) {
  Enter(kBike);
  Advance(1);
  Time::timeScale = 0;
  Advance(10);
  EXPECT_FALSE(Completing());
  Time::timeScale = 1;
  Advance(1.9);
  EXPECT_FALSE(Completing());
  Advance(0.2);
  EXPECT_TRUE(Completing());
}

// At time scale 0 no physics step runs, so a contact waits for time to move again.
TEST_F(LVLCompleteTriggerTest, ContactWhileTimeStandsStillCountsWhenItMovesAgain) {
  Time::timeScale = 0;
  Enter(kBike);
  Advance(5);
  EXPECT_FALSE(Active("/EndCutScene"));
  Time::timeScale = 1;
  Advance(3.1);
  EXPECT_TRUE(Active("/EndCutScene"));
  EXPECT_TRUE(Completing());
}

TEST_F(LVLCompleteTriggerTest, EveryNewEntryCompletesAgain) {
  Enter(kBike);
  Advance(0.5);
  Leave(kBike);
  Advance(1.5);
  Enter(kBike);
  // Two completion sequences run, 2 s apart: the end description is typed twice.
  Advance(8);
  EXPECT_EQ(TextOf("/Canvas/CutScenePanel/CutSceneText"), "Well done!Well done!");
}
