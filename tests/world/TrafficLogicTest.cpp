#include <cmath>
#include <string>
#include <vector>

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

// A motorbike almost stopped in a bend of a traffic car's path, off the line of the car's
// nose: the car stops well short of it, not against it.
struct PathCase {
  const char* name;
  std::vector<Vector3> path;  // the car's, from behind the bend
  Vector3 bike;               // standing on the path past the bend
  float bikeYaw;              // degrees
};

class TrafficPathTest : public SceneTest<PathCase> {
protected:
  Vector3 At(const std::string& path) { return Find(path)->transform()->position(); }
};

TEST_P(TrafficPathTest, SeesAMotorbikeOnThePathAhead) {
  const PathCase& c = GetParam();
  std::string points;
  for (Vector3 p : c.path)
    points +=
        (points.empty() ? "[" : ", [") + std::to_string(p.x) + ", 0, " + std::to_string(p.z) + "]";
  Load(R"({ "objects": [
    { "name": "Car", "tag": "Traffic", "components": [
        { "type": "SplineMover", "speed": 6, "loop": false, "points": [)" +
       points + R"(] },
        { "type": "TrafficLogic", "IsSense": true },
        { "type": "Rigidbody", "isKinematic": true },
        { "type": "BoxCollider", "center": [0, 0.8, 0], "size": [1.9, 1.3, 4] } ],
      "children": [ { "name": "Sensor", "components": [
        { "type": "BoxCollider", "isTrigger": true, "center": [0, 0.8, 5.5], "size": [1.6, 1, 7] } ] } ] },
    { "name": "Bike", "tag": "Player", "position": [)" +
       std::to_string(c.bike.x) + ", 0, " + std::to_string(c.bike.z) + R"(],
      "rotation": [0, )" +
       std::to_string(c.bikeYaw) + R"(, 0], "components": [
        { "type": "Rigidbody", "isKinematic": true },
        { "type": "BoxCollider", "center": [0, 0.9, 0], "size": [0.5, 0.8, 1.8] } ] } ] })");
  Advance(8);
  EXPECT_EQ(Get<float>("/Car", "SplineMover.speed"), 0);
  // The car's nose is 2 m ahead of its middle, the bike's tail 0.9 m behind its own.
  EXPECT_GT(Vector3::Distance(At("/Car"), At("/Bike")), 5);
  Set("/Bike", "Transform.position", Vector3{-40, 0, -40});
  Advance(0.2);
  EXPECT_EQ(Get<float>("/Car", "SplineMover.speed"), 6);
}

// Along +x, then round on 6 m to the left (+z, side 1) or to the right (side -1).
std::vector<Vector3> QuarterTurn(float side) {
  std::vector<Vector3> path{{-30, 0, 0}};
  for (int k = 0; k <= 6; ++k) {
    float a = float(k) / 6 * 1.5707964f;
    path.push_back({6 * std::sin(a), 0, side * (6 - 6 * std::cos(a))});
  }
  path.push_back({6, 0, side * 40});
  return path;
}

INSTANTIATE_TEST_SUITE_P(
    Bends, TrafficPathTest,
    testing::Values(PathCase{"Left", QuarterTurn(1), {4.24f, 0, 1.76f}, 45},
                    PathCase{"Right", QuarterTurn(-1), {4.24f, 0, -1.76f}, 135}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });
