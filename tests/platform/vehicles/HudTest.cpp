#include <cmath>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/RectLayout.h"
#include "platform/vehicles/GoalPointer.h"
#include "platform/vehicles/MapView.h"
#include "support/SceneTest.h"

// The car whose camera sees the goals and whose minimap the widgets follow.
const std::string kCarAndMap = R"({ "objects": [
      { "name": "Car", "children": [
        { "name": "Eye", "position": [0, 2, 0], "components": [ { "type": "Camera" } ] } ] },
      { "name": "Map", "components": [ { "type": "MiniMap", "target": "/Car" } ] },)";

// The level's navigation widgets: the minimap's blips turned with the heading of the vehicle
// the minimap follows, the marker over the nearest goal as the camera sees it, and the
// speedometer.
class Hud : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    Load(kCarAndMap + R"(
      { "name": "Goal", "tag": "Finish", "position": [0, 0, 50] },
      { "name": "FarGoal", "tag": "Finish", "position": [300, 0, 0] },
      { "name": "Taxi", "tag": "Traffic", "position": [50, 0, 0] },
      { "name": "Parked", "tag": "Traffic", "active": false, "position": [10, 0, 0] },
      { "name": "Hud", "children": [
        { "name": "View", "components": [ { "type": "MapView", "miniMap": "/Map", "range": 100,
            "markers": [ { "tag": "Finish", "color": [1, 1, 0, 1] },
                         { "tag": "Traffic", "color": [1, 1, 1, 1], "size": 6 } ] } ] },
        { "name": "Arrow", "components": [ { "type": "RectLayout", "size": [60, 60] },
            { "type": "GoalPointer", "miniMap": "/Map", "bottomMargin": 150,
            "clearOf": "/Hud/Corner", "distanceText": "/Hud/Distance",
            "goals": [ { "tag": "Finish" } ] } ] },
        { "name": "Corner", "components": [
            { "type": "RectLayout", "anchor": [1, 0.5], "offset": [-100, 60], "size": [200, 200] } ] },
        { "name": "Distance", "components": [ { "type": "Text" } ] },
        { "name": "Speed", "components": [ { "type": "Text" },
            { "type": "Speedometer", "miniMap": "/Map", "speedText": "/Hud/Speed" } ] } ] } ] })");
  }
  std::vector<MapBlip> Blips() { return Find("/Hud/View")->GetComponent<MapView>()->Blips(); }
  void Turn(float yaw) { Find("/Car")->transform()->setRotation(Quaternion::Euler(0, yaw, 0)); }
};

TEST_F(Hud, MapShowsWhatItsMarkersPickAroundTheTargetHeadingUp) {
  Frames(1);
  auto blips = Blips();  // the far goal lies off the map, the parked car is hidden
  ASSERT_EQ(blips.size(), 2u);
  EXPECT_NEAR(blips[0].at.y, 0.5f, 1e-4f);  // the goal, ahead
  EXPECT_NEAR(blips[1].at.x, 0.5f, 1e-4f);  // the taxi, on the right
  EXPECT_FLOAT_EQ(blips[1].size, 6);
  Turn(90);  // facing the taxi: it is ahead now, the goal on the left
  blips = Blips();
  EXPECT_NEAR(blips[0].at.x, -0.5f, 1e-4f);
  EXPECT_NEAR(blips[1].at.y, 0.5f, 1e-4f);
}

TEST_F(Hud, MarkerStandsOverTheNearestGoalOrAtTheScreenEdgeTowardsIt) {
  // The camera rides the car 2 m up; the goal lies 50 m north, the marker 6 m over it. Pinned
  // to the bottom, it stays above the driving controls.
  struct Case {
    float yaw;
    bool clamped;
    Vector2 at;   // where the marker sits; NAN: anywhere along that edge
    float angle;  // its size: left and right mirror each other
  };
  const float kNan = std::nanf("");
  for (Case c : {Case{0, false, {640, kNan}, 180}, Case{-70, true, {1216, kNan}, 90},
                 Case{70, true, {64, kNan}, 90}, Case{180, true, {640, 150}, 180},
                 Case{150, true, {kNan, 150}, 140}}) {
    Turn(c.yaw);
    Frames(1);
    EXPECT_TRUE(Get<bool>("/Hud/Arrow", "GoalPointer.hasGoal"));
    EXPECT_EQ(Get<bool>("/Hud/Arrow", "GoalPointer.clamped"), c.clamped) << "facing " << c.yaw;
    Vector2 at = Get<Vector2>("/Hud/Arrow", "GoalPointer.screenPoint");
    if (!std::isnan(c.at.x)) {
      EXPECT_NEAR(at.x, c.at.x, 1) << "facing " << c.yaw;
    }
    if (!std::isnan(c.at.y)) {
      EXPECT_NEAR(at.y, c.at.y, 1) << "facing " << c.yaw;
    }
    EXPECT_NEAR(std::abs(Get<float>("/Hud/Arrow", "GoalPointer.angle")), c.angle, 25)
        << "facing " << c.yaw;
    // The marker's layout carries it there, its distance under it.
    ScreenRect r = Find("/Hud/Arrow")->GetComponent<RectLayout>()->screenRect();
    EXPECT_NEAR(r.x + r.width / 2, at.x, 1e-3f);
    EXPECT_NEAR(r.y + r.height / 2, at.y, 1e-3f);
  }
  Turn(0);
  Frames(1);
  // Ahead, it stands above the goal: 4 m over the camera's height at 50 m.
  float focal = 360 / std::tan(30 * Mathf::Deg2Rad);
  EXPECT_NEAR(Get<Vector2>("/Hud/Arrow", "GoalPointer.screenPoint").y, 360 + 4.0f / 50 * focal,
              0.5f);
  EXPECT_EQ(Get<std::string>("/Hud/Distance", "Text.text"), "50 m");
  Find("/Goal")->SetActive(false);
  Frames(1);
  EXPECT_EQ(Get<std::string>("/Hud/Distance", "Text.text"), "300 m");  // the far goal
  Find("/FarGoal")->SetActive(false);
  Frames(1);
  EXPECT_FALSE(Get<bool>("/Hud/Arrow", "GoalPointer.hasGoal"));
  EXPECT_FALSE(Get<bool>("/Hud/Distance", "Text.enabled"));
}

// Pinned to the right-hand edge where the minimap sits (x 1080 to 1280, y 320 to 520), the
// marker slides down the edge off it, its half size and a little more clear; with the minimap
// hidden it sits where the edge pin puts it.
TEST_F(Hud, MarkerPinnedBesideTheMinimapKeepsOffIt) {
  Turn(-70);
  Frames(1);
  ASSERT_TRUE(Get<bool>("/Hud/Arrow", "GoalPointer.clamped"));
  Vector2 at = Get<Vector2>("/Hud/Arrow", "GoalPointer.screenPoint");
  EXPECT_NEAR(at.x, 1216, 1);
  EXPECT_NEAR(at.y, 320 - 34, 1);
  Find("/Hud/Corner")->SetActive(false);
  Frames(1);
  at = Get<Vector2>("/Hud/Arrow", "GoalPointer.screenPoint");
  EXPECT_NEAR(at.x, 1216, 1);
  EXPECT_GT(at.y, 320 - 34) << "under where the minimap was";
  EXPECT_LT(at.y, 520 + 34);
}

TEST_F(Hud, SpeedometerReadsHowFastTheTargetMoves) {
  Transform* car = Find("/Car")->transform();
  for (int frame = 0; frame < 60; ++frame) {
    car->setPosition(car->position() + Vector3{0, 0, 10.0f / 60});
    Frames(1);
  }
  EXPECT_EQ(Get<std::string>("/Hud/Speed", "Text.text"), "36 km/h");
  car->setPosition({500, 0, 0});  // a revive puts it elsewhere: no leap in speed
  Frames(1);
  EXPECT_LT(Get<float>("/Hud/Speed", "Speedometer.speed"), 11);
}

// The hint strip and the coins at the top left (as in the level, y up: the strip 524 to 572,
// the coins 578 to 626): a marker pinned there slides along its edge until it and its distance,
// which reads under it in the upper half of the screen, are clear of both.
class HudCorner : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    Load(kCarAndMap + R"(
      { "name": "Goal", "tag": "Finish" },
      { "name": "Hud", "children": [
        { "name": "Arrow", "components": [ { "type": "RectLayout", "size": [60, 60] },
            { "type": "GoalPointer", "miniMap": "/Map", "bottomMargin": 150,
              "alsoClearOf": [ "/Hud/Strip", "/Hud/Coins" ], "distanceText": "/Hud/Arrow/Distance",
              "goals": [ { "tag": "Finish" } ] } ],
          "children": [ { "name": "Distance", "components": [
            { "type": "RectLayout", "offset": [0, -52], "size": [60, 40] }, { "type": "Text" } ] } ] },
        { "name": "Strip", "components": [
            { "type": "RectLayout", "anchor": [0, 1], "offset": [270, -172], "size": [500, 48] } ] },
        { "name": "Coins", "components": [
            { "type": "RectLayout", "anchor": [0, 1], "offset": [110, -118], "size": [180, 48] } ] }
      ] } ] })");
  }
  void TearDown() override {
    RectLayout::KeepClear({});
    RectLayout::FitWindow(RectLayout::kScreenSize.x, RectLayout::kScreenSize.y);
    SceneTestBase::TearDown();
  }
  ScreenRect RectOf(const std::string& path) {
    return Find(path)->GetComponent<RectLayout>()->screenRect();
  }
  static bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  }
  bool Covers(const std::string& widget) {
    return Overlap(RectOf("/Hud/Arrow"), RectOf(widget)) ||
           Overlap(RectOf("/Hud/Arrow/Distance"), RectOf(widget));
  }
};

TEST_F(HudCorner, MarkerPinnedAtTheTopLeftKeepsOffTheHintStripAndTheCoins) {
  struct Case {
    Vector3 goal;    // the camera looks north from 2 m up; the marker stands 6 m over the goal
    Vector2 pinned;  // where the edge pins the marker with nothing in its way
    const char* covered;
    bool alongTop;  // it slides along the top edge, else along the left one
  };
  for (Case c : {Case{{-11.9f, 4, 10}, {200, 656}, "/Hud/Coins", true},
                 Case{{-14.435f, 0.711f, 10}, {64, 548}, "/Hud/Strip", false}}) {
    Find("/Goal")->transform()->setPosition(c.goal);
    Find("/Hud/Strip")->SetActive(false);
    Find("/Hud/Coins")->SetActive(false);
    Frames(1);
    Vector2 at = Get<Vector2>("/Hud/Arrow", "GoalPointer.screenPoint");
    ASSERT_NEAR(at.x, c.pinned.x, 1);
    ASSERT_NEAR(at.y, c.pinned.y, 1);
    ASSERT_TRUE(Covers(c.covered)) << c.covered;

    Find("/Hud/Strip")->SetActive(true);
    Find("/Hud/Coins")->SetActive(true);
    Frames(1);
    at = Get<Vector2>("/Hud/Arrow", "GoalPointer.screenPoint");
    EXPECT_FALSE(Covers("/Hud/Strip")) << c.covered;
    EXPECT_FALSE(Covers("/Hud/Coins")) << c.covered;
    EXPECT_NEAR(c.alongTop ? at.y : at.x, c.alongTop ? c.pinned.y : c.pinned.x, 1e-3f);
  }
}

// A phone's notch on the left: the marker pins to the edge of the part clear of it, where the
// widgets stop, not under the notch.
TEST_F(HudCorner, MarkerPinnedToTheLeftStaysClearOfANotch) {
  RectLayout::FitWindow(2400, 1080);
  ASSERT_TRUE(RectLayout::KeepClear({150, 0, 0, 0}));  // 100 layout pixels
  Find("/Goal")->transform()->setPosition({-50, 0, 5});
  Frames(1);
  ASSERT_TRUE(Get<bool>("/Hud/Arrow", "GoalPointer.clamped"));
  EXPECT_NEAR(Get<Vector2>("/Hud/Arrow", "GoalPointer.screenPoint").x, 100 + 64, 1e-3f);
}
