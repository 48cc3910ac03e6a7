/*
 * Runs small scene behaviours in tiny scenes written inline as JSON and checks what they leave
 * behind: a yaw, an active flag, a field or a log line. A test loads its scene, steps it by frames
 * or seconds, and reads the result back by object path. Loading alone does not start a component;
 * its start comes with the first frame, so whatever a start must see is set before that frame.
 */
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "progress/GameManager.h"
#include "support/SceneTest.h"

class SmallBehavioursTest : public SceneTestBase {
protected:
  // World yaw in degrees. The result of Find is used at once, so the path must name an object in
  // the scene.
  float Yaw(const std::string& path) { return Find(path)->transform()->eulerAngles().y; }
};

TEST_F(SmallBehavioursTest, ArrowTurnsToTheEnemyAsItsParentPlacesIt) {
  Load(R"({ "objects": [
    { "name": "Arrow", "components": [ { "type": "ArrowScript" } ] },
    { "name": "Block", "position": [0, 0, 100], "children": [
      { "name": "Enemy", "tag": "Enemy", "position": [10, 0, 0] } ] } ] })");
  // Seen from the origin, (10, 0, 0) is yaw 90; the world position (10, 0, 100) would give about
  // 5.7.
  Frames(1);
  // The enemy's position inside its block, (10, 0, 0), not its place in the city.
  EXPECT_NEAR(Yaw("/Arrow"), 90, 1e-3);
  // Moved after the start, so the arrow has to read the position again. Locally this is straight
  // behind, yaw 180; in the world it is (0, 0, 90), which would give 0.
  Find("/Block/Enemy")->transform()->setLocalPosition({0, 0, -10});
  Frames(1);
  EXPECT_NEAR(Yaw("/Arrow"), 180, 1e-3);
}

TEST_F(SmallBehavioursTest, ArrowWithoutAnEnemyAtStartNeverTurns) {
  Load(R"({ "objects": [
    { "name": "Arrow", "rotation": [0, 30, 0], "components": [ { "type": "ArrowScript" } ] },
    { "name": "Enemy", "tag": "Enemy", "active": false, "position": [10, 0, 0] } ] })");
  Frames(1);
  // The enemy appears only after the arrow's start has passed. An arrow that searched again in a
  // later frame would turn from 30 to 90.
  Find("/Enemy")->SetActive(true);
  Frames(5);
  EXPECT_NEAR(Yaw("/Arrow"), 30, 1e-3);
}

TEST_F(SmallBehavioursTest, LookAtTargetTakesTheEnemyOneSecondAfterStart) {
  Load(R"({ "objects": [
    { "name": "Head", "components": [ { "type": "LookAtTarget", "Target": "/Thief" } ] },
    { "name": "Thief", "position": [10, 0, 0] },
    { "name": "Enemy", "tag": "Enemy", "position": [0, 0, -10] } ] })");
  // 0.9 s and then 1.1 s in total lie on either side of the one second, so the checks do not hang
  // on the exact frame of the switch from thief (90) to enemy (180).
  Advance(0.9);
  EXPECT_NEAR(Yaw("/Head"), 90, 1e-3);
  Advance(0.2);
  EXPECT_NEAR(Yaw("/Head"), 180, 1e-3);
}

TEST_F(SmallBehavioursTest, LookAtScriptFollowsItsTarget) {
  Load(R"({ "objects": [
    { "name": "Head", "components": [ { "type": "LookAtScript", "Target": "/Bird" } ] },
    { "name": "Bird", "position": [-10, 0, 0] } ] })");
  Frames(1);
  // A target on the -x side is yaw -90, which is read back as 270.
  EXPECT_NEAR(Yaw("/Head"), 270, 1e-3);
}

struct WheelCase {
  bool x, y, z;
  float direction;
};

class WheelMoverTest : public SceneTest<WheelCase> {};

TEST_P(WheelMoverTest, TurnsAboutXThenYThenZEachFrame) {
  const WheelCase& c = GetParam();
  Load(R"({ "objects": [ { "name": "Wheel", "components": [ { "type": "WheelMover" } ] } ] })");
  // Set before the first frame, so that both frames turn with the case's values.
  Set("/Wheel", "WheelMover.X", c.x);
  Set("/Wheel", "WheelMover.Y", c.y);
  Set("/Wheel", "WheelMover.Z", c.z);
  Set("/Wheel", "WheelMover.direction", c.direction);
  Frames(2);
  float a = 10 * c.direction;
  // Each enabled axis multiplies on the right, in the order X, Y, Z. Rotations do not commute, so
  // another order gives another result when several axes are on.
  Quaternion step = Quaternion::identity();
  if (c.x) step = step * Quaternion::Euler(a, 0, 0);
  if (c.y) step = step * Quaternion::Euler(0, a, 0);
  if (c.z) step = step * Quaternion::Euler(0, 0, a);
  // Two frames repeat the whole step. With several axes on, this differs from one step with the
  // angle doubled to 20.
  Quaternion expected = step * step;
  EXPECT_LT(Quaternion::Angle(Find("/Wheel")->transform()->localRotation(), expected), 1e-2);
}

// The last case has no axis on: the expected rotation stays the identity and the wheel must not
// move.
INSTANTIATE_TEST_SUITE_P(Axes, WheelMoverTest,
                         testing::Values(WheelCase{true, true, true, 1},
                                         WheelCase{true, true, true, -1},
                                         WheelCase{false, true, false, -1},
                                         WheelCase{false, false, false, 1}));

TEST_F(SmallBehavioursTest, RotateMeTurnsByFramesNotBySeconds) {
  Load(R"({ "objects": [ { "name": "Sign", "components": [
    { "type": "RotateMe", "Y_Value": 2 } ] } ] })");
  // 30 frames of 2 degrees make 60, whatever time a frame stands for.
  Frames(30);
  EXPECT_NEAR(Yaw("/Sign"), 60, 1e-2);
}

TEST_F(SmallBehavioursTest, QuadPlayerShowsOnlyTheChosenCharactersModel) {
  // The number counts from zero, so 1 picks B. B begins hidden and the others shown, so all three
  // flags have to change.
  GameManager::Instance().CurrentPlayer = 1;
  Load(R"({ "objects": [
    { "name": "Models", "components": [ { "type": "QuadPlayer",
        "PlayerObj": [ "/Models/A", "/Models/B", "/Models/C" ] } ],
      "children": [ { "name": "A" }, { "name": "B", "active": false }, { "name": "C" } ] } ] })");
  Frames(1);
  EXPECT_FALSE(Active("/Models/A"));
  EXPECT_TRUE(Active("/Models/B"));
  EXPECT_FALSE(Active("/Models/C"));
}

TEST_F(SmallBehavioursTest, QuadPlayerWithoutAModelForTheCharacterSaysSo) {
  // Past the end of the one-entry list: the model there is still hidden, and the log names the
  // object and the number.
  GameManager::Instance().CurrentPlayer = 3;
  Load(R"({ "objects": [
    { "name": "Models", "components": [ { "type": "QuadPlayer", "PlayerObj": [ "/Models/A" ] } ],
      "children": [ { "name": "A" } ] } ] })");
  Frames(1);
  EXPECT_FALSE(Active("/Models/A"));
  EXPECT_TRUE(Debug::Contains("QuadPlayer on /Models: no model for character 3"));
}

TEST_F(SmallBehavioursTest, PonitIsFreeAgainWhenItStarts) {
  Load(R"({ "objects": [ { "name": "P", "components": [
    { "type": "Ponit", "Assigned": true } ] } ] })");
  // The loaded value still stands here, which shows that the reset comes from the start and not
  // from loading.
  EXPECT_TRUE(Get<bool>("/P", "Ponit.Assigned"));
  Frames(1);
  EXPECT_FALSE(Get<bool>("/P", "Ponit.Assigned"));
}

TEST_F(SmallBehavioursTest, DestroyerRemovesTheObjectAtTheEndOfTheFrame) {
  Load(R"({ "objects": [ { "name": "Crate", "components": [ { "type": "DestroyFunction" } ],
    "children": [ { "name": "Lid" } ] } ] })");
  Frames(1);
  Call("/Crate", "DestroyFunction.Destroyer");
  // The call only marks the crate; it can still be found until the next frame has run, and then
  // its child goes with it.
  EXPECT_TRUE(Exists("/Crate"));
  Frames(1);
  EXPECT_FALSE(Exists("/Crate"));
  EXPECT_FALSE(Exists("/Crate/Lid"));
}

TEST_F(SmallBehavioursTest, AnOpeningStartsOnceEveryBriefingCardIsClosedAndOnlyOnce) {
  Load(R"({ "objects": [
    { "name": "Briefing" }, { "name": "Mission" }, { "name": "Opening", "active": false },
    { "name": "Gate", "components": [ { "type": "StartAfterBriefing",
      "cards": ["/Briefing", "/Mission"], "opening": "/Opening" } ] } ] })");
  Frames(2);
  EXPECT_FALSE(Active("/Opening"));
  Find("/Briefing")->SetActive(false);
  Frames(2);
  EXPECT_FALSE(Active("/Opening"));
  Find("/Mission")->SetActive(false);
  Frames(1);
  EXPECT_TRUE(Active("/Opening"));
  // The mission card opened again mid-chase leaves the opening as it is.
  Find("/Opening")->SetActive(false);
  // The opening was switched off by hand so that a second start would show. The frame between
  // opening and closing the card lets the gate see it open.
  Find("/Mission")->SetActive(true);
  Frames(1);
  Find("/Mission")->SetActive(false);
  Frames(1);
  EXPECT_FALSE(Active("/Opening"));
}
