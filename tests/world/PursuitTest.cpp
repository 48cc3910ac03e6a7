/*
 * Tests a police chase from its opening to the arrest. PursuitTest skips the opening in SetUp and
 * then touches the police motorbike's catcher with one suspect or another; PursuitOpeningTest
 * starts at the beginning and times the swap to the chase. The suspect's tag decides what a touch
 * does: a motorbike thief is caught at once, while a van or a bus must stay until the capture bar
 * is full. A capture stops the police, and after about two seconds either a busted cut-scene or,
 * for the bus, the level's end follows.
 */
#include "platform/runtime/Time.h"
#include "world/WorldLevel.h"

// The pursuit level, its opening over: the police motorbike stands at the start of the road;
// the thief's car is held back, so that only the suspects the test touches play a part.
class PursuitTest : public WorldLevel {
protected:
  void SetUp() override {
    WorldLevel::SetUp();
    Play("pursuit.json", 0);
    // The chase is swapped in between 7.9 and 8.1 s. The thief is inactive until then, so its
    // driver is switched off only afterwards.
    Advance(8.1);
    Set("/Thief", "AiCarDriver.isActive", false);
  }
  // Asks which cut-scene the controller would show, not whether it is showing yet.
  bool Chosen(const std::string& cutScene) {
    return Get<ObjectRef<GameObject>>("/Pursuit", "BustedSceneController.BustedScene").get() ==
           Find(cutScene);
  }
  void Catch(const std::string& suspect) { Touch(kCatcher, suspect); }
  void Release(const std::string& suspect) { Leave(kCatcher, suspect); }
  // The fill can be read while the bar is hidden, which is how the bus test sees the progress it
  // keeps.
  float Fill() { return Get<float>("/Canvas/CaptureBar", "Image.fillAmount"); }
  bool BarShown() { return Active("/Canvas/CaptureBar"); }
  // Needs both the frozen body and the controls switched off; either one missing makes it false.
  bool PoliceStopped() {
    return Get<bool>("/PoliceBike", "Rigidbody.freezeAll") &&
           !Get<bool>("/PoliceBike", "MotorbikeController.activeControl");
  }
  // Counts in steps of 0.02 s. The bar fills in about 2 s, so each step adds about 0.01.
  void Steps(int n) { Advance(n * 0.02); }

  static constexpr const char* kCatcher = "/PoliceBike/Catcher";
};

TEST_F(PursuitTest, AMotorbikeThiefIsCaughtAtTheFirstTouch) {
  Catch("/Suspects/Rider");
  Frames(2);
  EXPECT_TRUE(PoliceStopped());
  EXPECT_EQ(Get<float>("/Suspects/Rider", "SplineMover.speed"), 0);
  EXPECT_FALSE(BarShown());
  // The chase is won: nothing in the cut-scenes before the ending can lose it.
  EXPECT_TRUE(Get<bool>("/Level", "GameController.LevelCompleted"));
  Advance(1.9);
  EXPECT_FALSE(Active("/BustedDefault"));
  Advance(0.2);
  // No area was entered: the cut-scene the controller names is the one shown.
  EXPECT_TRUE(Active("/BustedDefault"));
  EXPECT_TRUE(Active("/BustedDefault/Arrest"));
  EXPECT_FALSE(Active("/BustedDefault/Escape"));
  EXPECT_FALSE(Active("/PoliceBike"));
  EXPECT_FALSE(Active("/PoliceCam"));
  EXPECT_FALSE(Active("/Thief"));
  // A caught motorbike thief keeps its tag, unlike a caught van or bus, so a new touch can catch
  // it again.
  EXPECT_EQ(Get<std::string>("/Suspects/Rider", "GameObject.tag"), "BikeTheif");
}

TEST_F(PursuitTest, EveryNewTouchOfAMotorbikeThiefCatchesItAgain) {
  Catch("/Suspects/Rider");
  Frames(2);
  Release("/Suspects/Rider");
  Frames(2);
  // The effects of the first catch are undone by hand, so that the checks below can only pass
  // through the second one.
  Set("/Suspects/Rider", "SplineMover.speed", 6.0f);
  Set("/PoliceBike", "Rigidbody.freezeAll", false);
  Catch("/Suspects/Rider");
  Frames(2);
  EXPECT_EQ(Get<float>("/Suspects/Rider", "SplineMover.speed"), 0);
  EXPECT_TRUE(PoliceStopped());
}

TEST_F(PursuitTest, ACarThiefLeavingEmptiesTheBarAndStartsOver) {
  Catch("/Suspects/Van");
  Frames(1);
  EXPECT_TRUE(BarShown());
  Steps(50);
  EXPECT_NEAR(Fill(), 0.5, 0.03);
  Release("/Suspects/Van");
  Frames(2);
  EXPECT_FALSE(BarShown());
  EXPECT_EQ(Fill(), 0);
  Catch("/Suspects/Van");
  Steps(10);
  EXPECT_TRUE(BarShown());
  // Ten steps from empty give 0.1. Had the earlier half been kept, the bar would stand near 0.6.
  EXPECT_NEAR(Fill(), 0.1, 0.03);
  EXPECT_FALSE(PoliceStopped());
}

TEST_F(PursuitTest, ACarThiefStayingUntilTheBarIsFullIsCaughtAndBusted) {
  Catch("/Suspects/Van");
  // 95 steps are 1.9 s, just short of a full bar; ten more make 2.1 s, just past it.
  Steps(95);
  EXPECT_EQ(Get<std::string>("/Suspects/Van", "GameObject.tag"), "CarTheif");
  Steps(10);
  EXPECT_EQ(Get<std::string>("/Suspects/Van", "GameObject.tag"), "Untagged");
  EXPECT_TRUE(Get<bool>("/PoliceBike", "PoliceCaught.CarCaught"));
  EXPECT_FALSE(BarShown());
  EXPECT_TRUE(PoliceStopped());
  EXPECT_TRUE(Get<bool>("/Suspects/Van", "Rigidbody.freezeAll"));
  EXPECT_FALSE(Get<bool>("/Suspects/Van", "AiCarDriver.isActive"));
  Advance(2.1);
  EXPECT_TRUE(Active("/BustedDefault/Arrest"));
  // Six seconds of cut-scene, then the level's end.
  Advance(5.8);
  EXPECT_FALSE(Active("/Canvas/FadeInFadeOutPanel"));
  Advance(0.3);
  EXPECT_TRUE(Active("/Canvas/FadeInFadeOutPanel"));
  EXPECT_TRUE(Get<bool>("/Level", "GameController.DieCheck"));
}

TEST_F(PursuitTest, ABusThiefKeepsItsProgressAndItsCaptureEndsTheLevel) {
  Catch("/Suspects/Bus");
  Steps(40);
  Release("/Suspects/Bus");
  Frames(2);
  EXPECT_FALSE(BarShown());
  float kept = Fill();
  EXPECT_NEAR(kept, 0.4, 0.03);
  Catch("/Suspects/Bus");
  Steps(2);
  EXPECT_TRUE(BarShown());
  EXPECT_GT(Fill(), kept);
  // 40, 2 and 65 steps make 107, enough for a full bar. From empty, the last 67 alone would reach
  // only about 0.67, so the capture depends on the kept progress.
  Steps(65);
  EXPECT_EQ(Get<std::string>("/Suspects/Bus", "GameObject.tag"), "Untagged");
  EXPECT_TRUE(PoliceStopped());
  EXPECT_FALSE(Get<bool>("/Suspects/Bus", "AiCarDriver.isActive"));
  // The bar was full about 7 steps, or 0.14 s, before this point, so these waits end about 1.94 s
  // and 2.24 s after the capture.
  Advance(1.8);
  EXPECT_FALSE(Active("/Canvas/FadeInFadeOutPanel"));
  Advance(0.3);
  // No busted cut-scene for a bus: two seconds on, the level completes.
  EXPECT_FALSE(Active("/BustedDefault"));
  EXPECT_TRUE(Active("/Canvas/FadeInFadeOutPanel"));
}

TEST_F(PursuitTest, AfterOneCarCaptureNoOtherCarIsCaught) {
  Catch("/Suspects/Van");
  Steps(105);
  ASSERT_EQ(Get<std::string>("/Suspects/Van", "GameObject.tag"), "Untagged");
  Release("/Suspects/Van");
  // Freed by hand, so that a second capture would show as a new freeze.
  Set("/PoliceBike", "Rigidbody.freezeAll", false);
  Catch("/Suspects/Bus");
  Steps(150);
  // The bar still fills for the bus, but filling it changes nothing: its tag, its driver and the
  // police motorbike stay as they were.
  EXPECT_EQ(Fill(), 1);
  EXPECT_EQ(Get<std::string>("/Suspects/Bus", "GameObject.tag"), "BusTheif");
  EXPECT_TRUE(Get<bool>("/Suspects/Bus", "AiCarDriver.isActive"));
  EXPECT_FALSE(Get<bool>("/PoliceBike", "Rigidbody.freezeAll"));
}

TEST_F(PursuitTest, TheLastAreaAThiefEnteredPicksTheCutScene) {
  // One area holds two cut-scenes, one for a motorbike thief and one for a car thief, and each new
  // entry replaces the earlier choice.
  Touch("/Areas/Downtown", "/Suspects/Rider");
  Frames(2);
  EXPECT_TRUE(Chosen("/BustedDowntownBike"));
  Touch("/Areas/Downtown", "/Suspects/Van");
  Touch("/Areas/Downtown", "/Suspects/Bus");  // not a thief the areas know
  Frames(2);
  EXPECT_TRUE(Chosen("/BustedDowntown"));
}

TEST_F(PursuitTest, ACaughtCarNoLongerCountsAsAThief) {
  Catch("/Suspects/Van");
  Steps(105);
  Release("/Suspects/Van");
  Frames(2);
  Touch("/Areas/Downtown", "/Suspects/Van");
  Frames(2);
  // The capture removed the van's tag, so the area ignores it and the default choice stands.
  EXPECT_TRUE(Chosen("/BustedDefault"));
  // Emptied by hand so that any filling by the second touch would show.
  Set("/Canvas/CaptureBar", "Image.fillAmount", 0.0f);
  Catch("/Suspects/Van");
  Steps(10);
  EXPECT_FALSE(BarShown());
  EXPECT_EQ(Fill(), 0);
}

TEST_F(PursuitTest, AnythingButAThiefIsLeftAlone) {
  Catch("/Floor");
  Steps(20);
  EXPECT_FALSE(BarShown());
  EXPECT_FALSE(PoliceStopped());
}

// ---------------------------------------------------------------- the opening

class PursuitOpeningTest : public WorldLevel {
protected:
  // The fade's alpha: 0 is clear, 1 is opaque.
  float Shade() { return Get<Color>("/Canvas/Fade", "Image.color").a; }
};

TEST_F(PursuitOpeningTest, TheChaseIsSwappedInEightSecondsInUnderTheFade) {
  Play("pursuit.json", 0);
  Advance(3.9);
  EXPECT_EQ(Shade(), 0);
  // 3.9 s and 2.3 s make 6.2 s. The screen is opaque well before the swap near 8 s, which hides
  // the exchange of objects.
  Advance(2.3);
  EXPECT_EQ(Shade(), 1);  // opaque from 6 s
  Advance(1.7);
  EXPECT_TRUE(Active("/Robbery"));
  EXPECT_FALSE(Active("/Thief"));
  Advance(0.2);
  EXPECT_FALSE(Active("/Robbery"));
  EXPECT_TRUE(Active("/Thief"));
  EXPECT_TRUE(Active("/PoliceBike"));
  // The pointer is the one the level names, wherever the bike's parts put it.
  EXPECT_EQ(Get<ObjectRef<Transform>>("/PoliceBike/Body/Pointer", "LookAtTarget.Target").get(),
            Find("/Thief")->transform());
}

TEST_F(PursuitOpeningTest, StoppedTimeHoldsTheOpeningWhereItIs) {
  Play("pursuit.json", 0);
  Advance(6);
  Time::timeScale = 0;
  Advance(10);
  EXPECT_TRUE(Active("/Robbery"));
  Time::timeScale = 1;
  // 6 s before the stop and 1.9 s after make 7.9 s of game time, so the robbery is still on; 0.2 s
  // more passes the eighth second.
  Advance(1.9);
  EXPECT_TRUE(Active("/Robbery"));
  Advance(0.2);
  EXPECT_FALSE(Active("/Robbery"));
  EXPECT_TRUE(Active("/PoliceCam"));
}
