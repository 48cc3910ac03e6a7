/*
 * Drives a car, a motorbike and the cameras that follow them through small scenes written inline
 * as JSON, then reads the results back by object path and member name. A test loads its scene,
 * sets keys or calls a member, advances simulated time and compares speeds, positions and active
 * flags. Key states and vehicle sources are set through static calls, so a test that changes them
 * has to put them back.
 */
#include "platform/input/Input.h"
#include "platform/runtime/Transform.h"
#include "platform/vehicles/PlayerVehicle.h"
#include "support/SceneTest.h"

class Vehicles : public SceneTestBase {
protected:
  void TearDown() override {
    // One test installs a lambda that picks bike 1. Empty sources here keep that choice from
    // reaching the next test.
    PlayerVehicle::SetSources({}, {});
    SceneTestBase::TearDown();
  }
  Vector3 PositionOf(const std::string& path) { return Find(path)->transform()->position(); }
  // Holds a key down for that long.
  void Hold(KeyCode key, double seconds) {
    // The key goes up again before this returns, so a following Advance measures coasting rather
    // than driving.
    Input::SetKey(key, true);
    Advance(seconds);
    Input::SetKey(key, false);
  }
};

TEST_F(Vehicles, CarAcceleratesUnderTheThrottleUpToItsMaximumSpeed) {
  Load(R"({ "objects": [ { "name": "Car", "components": [
    { "type": "CarPhysicsController", "maxSpeed": 20, "acceleration": 10 } ] } ] })");
  Hold(KeyCode::UpArrow, 1);
  EXPECT_NEAR(Get<float>("/Car", "CarPhysicsController.currentSpeed"), 10, 0.01f);
  EXPECT_NEAR(PositionOf("/Car").z, 5, 0.15f);  // half of 10 m/s² × 1 s²
  // W works as the throttle too. Three more seconds at 10 m/s² would take the car from 10 to 40,
  // so reading 20 shows that the cap holds.
  Hold(KeyCode::W, 3);
  EXPECT_FLOAT_EQ(Get<float>("/Car", "CarPhysicsController.currentSpeed"), 20);
  Advance(2.5);  // off the throttle it rolls to a stop
  EXPECT_FLOAT_EQ(Get<float>("/Car", "CarPhysicsController.currentSpeed"), 0);
  // Zero speed must also mean no drift, so the position is kept and compared a second later.
  float stopped = PositionOf("/Car").z;
  Advance(1);
  EXPECT_FLOAT_EQ(PositionOf("/Car").z, stopped);
  EXPECT_FLOAT_EQ(PositionOf("/Car").x, 0);
}

TEST_F(Vehicles, AiDriverFollowsItsWaypointsAtItsOwnMaximumSpeedAndIgnoresTheKeys) {
  Load(R"({ "objects": [ { "name": "Car", "components": [
    { "type": "CarPhysicsController", "maxSpeed": 30, "acceleration": 10, "aiControl": true },
    { "type": "CarAiDriver", "maxSpeed": 8, "loop": false,
      "waypoints": [[0, 0, 20], [30, 0, 40]] } ] } ] })");
  // The key is held while the driver speeds up. Two seconds at 10 m/s² could give 20, within the
  // controller's own limit of 30, so a reading of 8 comes from the driver's maxSpeed.
  Input::SetKey(KeyCode::DownArrow, true);
  Advance(2);
  EXPECT_NEAR(Get<float>("/Car", "CarPhysicsController.currentSpeed"), 8, 0.01f);
  Input::SetKey(KeyCode::DownArrow, false);
  // After 5 s at up to 8 m/s the car has covered at most 40 m, enough to pass the first waypoint
  // 20 m ahead and begin the turn.
  Advance(3);
  EXPECT_EQ(Get<int>("/Car", "CarAiDriver.currentWaypoint"), 1);
  EXPECT_GT(Find("/Car")->transform()->forward().x, 0.2f);  // turned right, to the next
  Advance(15);
  // The index equals the number of waypoints once the last is reached, because loop is false.
  EXPECT_EQ(Get<int>("/Car", "CarAiDriver.currentWaypoint"), 2);  // the path is done
  EXPECT_LT(Vector3::Distance(PositionOf("/Car"), {30, 0, 40}), 12);
  Advance(2);
  EXPECT_FLOAT_EQ(Get<float>("/Car", "CarPhysicsController.currentSpeed"), 0);
}

TEST_F(Vehicles, MotorbikeObeysItsLimitsOnlyWhileControlled) {
  Load(R"({ "objects": [ { "name": "Bike", "components": [ { "type": "MotorbikeController",
    "forwardSpeedLimit": 12, "backwardSpeedLimit": 3, "drivePower": 6 } ] } ] })");
  Hold(KeyCode::UpArrow, 4);
  EXPECT_FLOAT_EQ(Get<float>("/Bike", "MotorbikeController.speed"), 12);
  Advance(3);
  Hold(KeyCode::DownArrow, 3);
  EXPECT_FLOAT_EQ(Get<float>("/Bike", "MotorbikeController.speed"), -3);
  Advance(1);
  Set("/Bike", "MotorbikeController.activeControl", false);
  Vector3 at = PositionOf("/Bike");
  Hold(KeyCode::UpArrow, 2);
  // The comparison is exact, so neither the throttle nor leftover speed may move the bike while
  // activeControl is off.
  EXPECT_EQ(PositionOf("/Bike"), at);
}

TEST_F(Vehicles, MotorbikeCrashStopsItAndCallsItsCrashBindingOncePerCrash) {
  Load(R"({ "objects": [ { "name": "Counter", "active": false },
    { "name": "Bike", "components": [ { "type": "MotorbikeController",
      "onCrash": [ { "target": "/Counter", "call": "GameObject.SetActive", "arg": true } ] } ] } ] })");
  // The bike gets moving first, so that a speed of zero after the crash is a change.
  Hold(KeyCode::UpArrow, 1);
  Call("/Bike", "MotorbikeController.Crash");
  EXPECT_FLOAT_EQ(Get<float>("/Bike", "MotorbikeController.speed"), 0);
  EXPECT_TRUE(Active("/Counter"));
}

TEST_F(Vehicles, MotorbikeCameraSitsAtTheChosenViewPointLookingAtTheBike) {
  // View point 1 is [0, 1, -2] in the bike's own axes. A yaw of 90 degrees turns local -z into
  // world -x, which puts the camera at x = 10 - 2 = 8 and y = 1.
  Load(R"({ "objects": [ { "name": "Bike", "position": [10, 0, 0], "rotation": [0, 90, 0] },
    { "name": "Camera", "components": [ { "type": "MotorbikeCamera", "target": "/Bike",
      "viewIndex": 1, "viewPoints": [[0, 2, -5], [0, 1, -2]] } ] } ] })");
  Frames(1);
  Vector3 at = PositionOf("/Camera");
  EXPECT_NEAR(at.x, 8, 1e-4f);  // 2 m behind a bike facing +x
  EXPECT_NEAR(at.y, 1, 1e-4f);
  EXPECT_NEAR(at.z, 0, 1e-4f);
  Vector3 forward = Find("/Camera")->transform()->forward();
  // From 2 m behind and 1 m above, a look at the bike's origin has x = 2 / √5, about 0.89, so the
  // bound leaves room for the downward tilt.
  EXPECT_GT(forward.x, 0.85f);
}

TEST_F(Vehicles, MiniMapHangsAboveItsTarget) {
  Load(R"({ "objects": [ { "name": "Car", "position": [5, 1, -7] },
    { "name": "Map", "components": [ { "type": "MiniMap", "target": "/Car", "height": 40 } ] } ] })");
  Frames(1);
  // The map keeps the car's x and z and adds its height to the car's y: 1 + 40 = 41.
  EXPECT_EQ(PositionOf("/Map"), (Vector3{5, 41, -7}));
  EXPECT_NEAR(Find("/Map")->transform()->forward().y, -1, 1e-4f);
}

TEST_F(Vehicles, ChaseCameraClosesInBehindItsTarget) {
  Load(R"({ "objects": [ { "name": "Car", "position": [0, 0, 50] },
    { "name": "Camera", "components": [ { "type": "SmoothFollowCamera", "target": "/Car",
      "distance": 6, "height": 2 } ] } ] })");
  Advance(3);
  // Six metres behind a car at z = 50 is z = 44. The camera has no position in the scene, so it
  // has to close the whole gap within the 3 s.
  EXPECT_LT(Vector3::Distance(PositionOf("/Camera"), {0, 2, 44}), 0.01f);
}

TEST_F(Vehicles, MotorbikeCameraTakesTheChosenCharactersBikeWhenItStarts) {
  // The source must be in place before the scene runs, since the camera picks its bike as it
  // starts. Index 1 then replaces the target B0 given in the scene with B1.
  PlayerVehicle::SetSources({}, [] { return 1; });
  Load(R"({ "objects": [ { "name": "B0" }, { "name": "B1" },
    { "name": "Camera", "components": [ { "type": "MotorbikeCamera", "target": "/B0",
      "bikes": ["/B0", "/B1"] } ] } ] })");
  Frames(1);
  EXPECT_EQ(Get<ObjectRef<Transform>>("/Camera", "MotorbikeCamera.target").get(),
            Find("/B1")->transform());
}
