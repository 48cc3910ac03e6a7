#include "platform/runtime/Transform.h"
#include "support/SceneTest.h"

class TrafficLogicTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    LoadFixture("world/fixtures/traffic.json");
  }
  float Speed() { return Get<float>("/Car", "SplineMover.speed"); }
  float CarX() { return Find("/Car")->transform()->position().x; }
  void Move(const std::string& path, Vector3 to) { Set(path, "Transform.position", to); }
};

TEST_F(TrafficLogicTest, StopsBehindTrafficAndGoesOnWhenTheFirstOneLeaves) {
  Frames(1);
  EXPECT_EQ(Get<float>("/Car", "TrafficLogic.currentspeed"), 5);  // the scene's 1 is overwritten
  Advance(2);
  EXPECT_EQ(Speed(), 0);
  float stopped = CarX();
  EXPECT_GT(stopped, 3.4);  // the sensor's front met the parked cars
  EXPECT_LT(stopped, 4.5);
  Advance(1);
  EXPECT_EQ(CarX(), stopped);
  // One of the two drives off: the car goes on, although the other is still in front of it.
  Move("/Left", {9, 0.5f, 40});
  Advance(0.2);
  EXPECT_EQ(Speed(), 5);
  EXPECT_GT(CarX(), stopped);
}

TEST_F(TrafficLogicTest, EachExitRestoresTheSpeedReadAtStart) {
  Frames(1);
  Set("/Car", "SplineMover.speed", 9.0f);
  Advance(1.5);
  ASSERT_EQ(Speed(), 0);
  Move("/Left", {9, 0.5f, 40});
  Move("/Right", {9, 0.5f, -40});
  Advance(0.2);
  EXPECT_EQ(Speed(), 5);
}

class TrafficSenseTest : public TrafficLogicTest, public testing::WithParamInterface<bool> {};

TEST_P(TrafficSenseTest, ThePlayerStopsTrafficOnlyWhenSensed) {
  bool sensed = GetParam();
  Set("/Car", "TrafficLogic.IsSense", sensed);
  Find("/Left")->SetActive(false);
  Find("/Right")->SetActive(false);
  Move("/Player", {9, 0.5f, 0});
  Advance(2);
  EXPECT_EQ(Speed(), sensed ? 0 : 5);
  Move("/Player", {9, 0.5f, 30});
  Advance(0.2);
  EXPECT_EQ(Speed(), 5);
}

INSTANTIATE_TEST_SUITE_P(IsSense, TrafficSenseTest, testing::Bool());

class TrafficJunctionTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    LoadFixture("world/fixtures/junction.json");
  }
  float Speed(const std::string& path) { return Get<float>(path, "SplineMover.speed"); }
  Vector3 At(const std::string& path) { return Find(path)->transform()->position(); }
};

// Crossing cars that see each other at once do not wait for each other for ever: the one
// coming from the right goes first, then the other.
TEST_F(TrafficJunctionTest, CarsThatStopForEachOtherGiveWayRightBeforeLeft) {
  Advance(1.2);
  EXPECT_EQ(Speed("/East"), 0);  // gives way
  EXPECT_EQ(Speed("/North"), 5);
  EXPECT_LT(At("/East").x, -1);
  Advance(1.5);
  EXPECT_GT(At("/North").z, 4);  // across
  Advance(2);
  EXPECT_EQ(Speed("/East"), 5);
  EXPECT_GT(At("/East").x, 3);  // and then it went too
}
