#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/vehicles/GoalPointer.h"
#include "platform/vehicles/MapView.h"
#include "support/SceneTest.h"

// The level's navigation widgets: the minimap's blips and the arrow to the nearest goal,
// turned with the heading of the vehicle the minimap follows, and the speedometer.
class Hud : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    Load(R"({ "objects": [
      { "name": "Car", "components": [] },
      { "name": "Map", "components": [ { "type": "MiniMap", "target": "/Car" } ] },
      { "name": "Goal", "tag": "Finish", "position": [0, 0, 50] },
      { "name": "FarGoal", "tag": "Finish", "position": [300, 0, 0] },
      { "name": "Taxi", "tag": "Traffic", "position": [50, 0, 0] },
      { "name": "Parked", "tag": "Traffic", "active": false, "position": [10, 0, 0] },
      { "name": "Hud", "children": [
        { "name": "View", "components": [ { "type": "MapView", "miniMap": "/Map", "range": 100,
            "markers": [ { "tag": "Finish", "color": [1, 1, 0, 1] },
                         { "tag": "Traffic", "color": [1, 1, 1, 1], "size": 6 } ] } ] },
        { "name": "Arrow", "components": [ { "type": "GoalPointer", "miniMap": "/Map",
            "distanceText": "/Hud/Distance", "goals": [ { "tag": "Finish" } ] } ] },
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

TEST_F(Hud, ArrowPointsAtTheNearestGoalAndSaysHowFar) {
  struct Case {
    float yaw;
    float angle;
  };
  for (Case c : {Case{0, 0}, Case{90, -90}, Case{-45, 45}, Case{180, 180}}) {
    Turn(c.yaw);
    Frames(1);
    EXPECT_TRUE(Get<bool>("/Hud/Arrow", "GoalPointer.hasGoal"));
    EXPECT_NEAR(std::abs(Get<float>("/Hud/Arrow", "GoalPointer.angle")), std::abs(c.angle), 1e-3f)
        << "facing " << c.yaw;
  }
  EXPECT_EQ(Get<std::string>("/Hud/Distance", "Text.text"), "50 m");
  Find("/Goal")->SetActive(false);
  Find("/FarGoal")->SetActive(false);
  Frames(1);
  EXPECT_FALSE(Get<bool>("/Hud/Arrow", "GoalPointer.hasGoal"));
  EXPECT_FALSE(Get<bool>("/Hud/Distance", "Text.enabled"));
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
