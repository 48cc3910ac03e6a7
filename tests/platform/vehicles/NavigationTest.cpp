/*
 * Each test loads a small scene from JSON, steps it by frames or seconds, and reads the results
 * back by object path and property name. The path tests check a mover's position, heading and
 * distance along its curve, on open and looping paths. The clip tests start a clip through its
 * Play call and compare its time and playing state after a set delay. Tolerances are mostly a
 * little over one frame's progress, so a step more or less does not fail a test.
 */
#include "platform/runtime/Transform.h"
#include "platform/vehicles/ClipPlayer.h"
#include "support/SceneTest.h"

class NavigationTest : public SceneTestBase {
protected:
  // The object found is dereferenced at once, so the path must name one in the loaded scene.
  Vector3 At(const std::string& path) { return Find(path)->transform()->position(); }
};

TEST_F(NavigationTest, ASplineMoverRunsThroughItsPointsAtItsSpeedFacingAhead) {
  Load(R"({ "objects": [ { "name": "Van", "components": [ { "type": "SplineMover",
      "points": [[0, 0, 0], [0, 0, 10], [10, 0, 10]], "speed": 5, "loop": false } ] } ] })");
  Frames(1);
  EXPECT_EQ(At("/Van"), Vector3{});
  Advance(1);
  EXPECT_NEAR(Get<float>("/Van", "SplineMover.distance"), 5, 0.11);
  EXPECT_NEAR(At("/Van").z, 5, 0.3);
  EXPECT_NEAR(Find("/Van")->transform()->forward().z, 1, 0.05);
  // Eleven seconds at 5 m/s is 55 m, well past the end of this path of some 20 m.
  Advance(10);  // the end of an open path: it stays at the last point
  EXPECT_LT(Vector3::Distance(At("/Van"), {10, 0, 10}), 1e-3);
}

TEST_F(NavigationTest, SpeedZeroHaltsItWhereItIsAndANewSpeedCarriesItOn) {
  Load(R"({ "objects": [ { "name": "Bus", "components": [ { "type": "SplineMover",
      "points": [[0, 0, 0], [0, 0, 100]], "speed": 4, "loop": false } ] } ] })");
  Advance(1);
  Call("/Bus", "SplineMover.ChangeSpeed", Value(0.0));
  Vector3 halted = At("/Bus");
  Advance(2);
  // Compared exactly: at speed zero even a slight creep fails.
  EXPECT_EQ(At("/Bus"), halted);
  Call("/Bus", "SplineMover.ChangeSpeed", Value(8.0));
  Advance(1);
  EXPECT_NEAR(At("/Bus").z - halted.z, 8, 0.2);
}

// A body it drives finds its place on the curve again at every step. Long straights are
// sampled in long pieces; crossing from one to the next must never leave it stuck at the
// seam, driving to and fro round one point.
TEST_F(NavigationTest, ADrivenBodyKeepsGoingDownALongLoopingRoad) {
  Load(R"({ "objects": [ { "name": "Car", "components": [
      { "type": "Rigidbody", "mass": 1200, "useGravity": false },
      { "type": "BoxCollider", "size": [1.9, 1.3, 4] },
      { "type": "SplineMover", "speed": 10,
        "points": [[0, 0, 0], [0, 0, 700], [40, 0, 700], [40, 0, 0]] } ] } ] })");
  // 60 s at 10 m/s is at most about 600 m, still on the first 700 m straight, so the distance has
  // not wrapped; 500 leaves room for lost time.
  Advance(60);
  EXPECT_GT(Get<float>("/Car", "SplineMover.distance"), 500);
}

TEST_F(NavigationTest, ALoopingPathComesRoundToItsStart) {
  Load(R"({ "objects": [ { "name": "Car", "components": [ { "type": "SplineMover",
      "points": [[0, 0, 0], [20, 0, 0], [20, 0, 20], [0, 0, 20]], "speed": 10 } ] } ] })");
  Frames(1);
  // Holds the last distance before it drops back, which is the lap length to within one frame's
  // travel. It stays 0 if no wrap comes in 1200 frames, and the check below then fails.
  float round = 0;
  for (int i = 0; i < 1200 && round == 0; ++i) {
    float before = Get<float>("/Car", "SplineMover.distance");
    Frames(1);
    if (Get<float>("/Car", "SplineMover.distance") < before) round = before;
  }
  // Through the four corners the curve bows out a little past the square's 80 m.
  EXPECT_GT(round, 80);
  EXPECT_LT(round, 88);
  EXPECT_LT(Vector3::Distance(At("/Car"), {0, 0, 0}), 0.5);
}

struct ClipCase {
  WrapMode mode;
  double after;
  float time;
  bool playing;
};

class ClipPlayerTest : public SceneTest<ClipCase> {};

TEST_P(ClipPlayerTest, PlaysItsClipByItsWrapMode) {
  const ClipCase& c = GetParam();
  Load(R"({ "objects": [ { "name": "Man", "components": [
      { "type": "ClipPlayer", "clip": { "name": "Walk", "length": 1 } } ] } ] })");
  Set("/Man", "ClipPlayer.wrapMode", int(c.mode));
  Call("/Man", "ClipPlayer.Play");
  Advance(c.after);
  EXPECT_NEAR(Get<float>("/Man", "ClipPlayer.time"), c.time, 0.02);
  EXPECT_EQ(Get<bool>("/Man", "ClipPlayer.isPlaying"), c.playing);
}

// With a clip 1 s long, 1.25 s loops round to 0.25 but ping-pongs back to 2 - 1.25 = 0.75. Once
// and ClampForever both end at 1, and only the clamped one still counts as playing.
INSTANTIATE_TEST_SUITE_P(Modes, ClipPlayerTest,
                         testing::Values(ClipCase{WrapMode::Once, 0.5, 0.5f, true},
                                         ClipCase{WrapMode::Once, 1.5, 1, false},
                                         ClipCase{WrapMode::Loop, 1.25, 0.25f, true},
                                         ClipCase{WrapMode::PingPong, 1.25, 0.75f, true},
                                         ClipCase{WrapMode::ClampForever, 3, 1, true}));

TEST_F(NavigationTest, PlayingTheClipThatPlaysCarriesItOn) {
  Load(R"({ "objects": [ { "name": "Man", "components": [
      { "type": "ClipPlayer", "clip": { "name": "Walk", "length": 2 }, "wrapMode": 1 } ] } ] })");
  Call("/Man", "ClipPlayer.Play");
  Advance(0.5);
  // A restart here would leave the time at 0.5 instead of 1.
  Call("/Man", "ClipPlayer.Play");
  Advance(0.5);
  EXPECT_NEAR(Get<float>("/Man", "ClipPlayer.time"), 1, 0.02);
  // Only the name changes, yet Play now starts from zero: carrying on would read 1.5.
  Set("/Man", "ClipPlayer.clip.name", std::string("Idle"));
  Call("/Man", "ClipPlayer.Play");
  Advance(0.5);
  EXPECT_NEAR(Get<float>("/Man", "ClipPlayer.time"), 0.5, 0.02);
}
