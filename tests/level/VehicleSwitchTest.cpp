/*
 * Checks the handover between vehicles, first in a full mode 2 level and then for BikeSwitch in a
 * small scene. A switch shows a fade at once, swaps camera, controls and vehicle together after
 * one second, and hides the fade after two. The tests step time to just before and just after
 * those moments. Both parts also check what follows the vehicle, the map target or the bike
 * camera.
 */
#include "GameplayScene.h"

class VehicleSwitch : public GameplayScene {
protected:
  void SetUp() override {
    GameplayScene::SetUp();
    Play(2, 0);
  }
  bool BikeSetOn() {
    return Active("/Vehicles/BikeCam") && Active("/Canvas/BikeControls") &&
           Active("/Vehicles/SpareBike");
  }
  bool HelicopterSetOn() {
    return Active("/Vehicles/HeliCam") && Active("/Canvas/HelicopterControls") &&
           Active("/Vehicles/Helicopter");
  }
  // Not simply the negation of BikeSetOn, which would already hold with one of the three objects
  // hidden; here all three must be.
  bool BikeSetOff() {
    return !Active("/Vehicles/BikeCam") && !Active("/Canvas/BikeControls") &&
           !Active("/Vehicles/SpareBike");
  }
  bool HelicopterSetOff() {
    return !Active("/Vehicles/HeliCam") && !Active("/Canvas/HelicopterControls") &&
           !Active("/Vehicles/Helicopter");
  }
  GameObject* MapTarget() {
    return Get<ObjectRef<Transform>>("/MiniMap", "MiniMap.target")->gameObject();
  }
  bool Fading() { return Active("/Canvas/FadeInFadeOutPanel"); }
};

TEST_F(VehicleSwitch, BikeTakesOverBehindTheFadeAfterOneSecond) {
  Call("/Level", "GameController.ActivateHelicopter");
  // Lets the helicopter switch run to its end, fade included, so that only the bike switch is
  // timed below.
  Advance(2.1);
  ASSERT_TRUE(HelicopterSetOn());
  Call("/Level", "GameController.ActivateBike");
  EXPECT_TRUE(Fading());
  // 0.95 s is just before the swap, and the next step reaches 1.05 s, just after it. The later
  // steps do the same for the fade: still shown at 1.95 s, gone at 2.05 s.
  Advance(0.95);
  EXPECT_TRUE(HelicopterSetOn());
  EXPECT_TRUE(BikeSetOff());
  Advance(0.1);
  EXPECT_TRUE(BikeSetOn());
  EXPECT_TRUE(HelicopterSetOff());
  EXPECT_EQ(MapTarget(), Find("/Vehicles/SpareBike"));
  EXPECT_TRUE(Active("/Vehicles/Car0"));  // the starting car stays where it is
  Advance(0.9);
  EXPECT_TRUE(Fading());
  Advance(0.1);
  EXPECT_FALSE(Fading());
}

// Each press runs its own timer. The helicopter, pressed at 0 s, swaps in at 1 s; the bike,
// pressed at 0.5 s, swaps in at 1.5 s and so wins. The first timer hides the shared fade at 2 s,
// although the second runs until 2.5 s.
TEST_F(VehicleSwitch, OverlappingPressesLeaveTheLaterChoice) {
  Call("/Level", "GameController.ActivateHelicopter");
  Advance(0.5);
  Call("/Level", "GameController.ActivateBike");
  Advance(0.55);  // 1.05 s
  EXPECT_TRUE(HelicopterSetOn());
  EXPECT_EQ(MapTarget(), Find("/Vehicles/Helicopter"));
  Advance(0.5);  // 1.55 s
  EXPECT_TRUE(BikeSetOn());
  EXPECT_TRUE(HelicopterSetOff());
  Advance(0.5);  // 2.05 s: the first switch has hidden the fade
  EXPECT_FALSE(Fading());
  // At 3.05 s the second switch has ended too, and must have changed nothing more.
  Advance(1);
  EXPECT_TRUE(BikeSetOn());
  EXPECT_FALSE(Fading());
  EXPECT_EQ(MapTarget(), Find("/Vehicles/SpareBike"));
}

TEST_F(VehicleSwitch, HaltsWithTheFadeShownWhilePaused) {
  Call("/Level", "GameController.ActivateBike");
  Press("/Canvas/MainMenuPanel/PauseButton");
  // Five seconds would be more than enough for a whole switch, so the unchanged state shows that
  // its timer stands still during a pause.
  Advance(5);
  EXPECT_TRUE(Fading());
  EXPECT_TRUE(BikeSetOff());
  Press("/Canvas/PausePanel/Resume");
  // The pause came right after the press, so the full two seconds are still to run.
  Advance(2.05);
  EXPECT_TRUE(BikeSetOn());
  EXPECT_FALSE(Fading());
}

namespace {
// The bikes have one, two and no camera views, so the number of views tells whose list the camera
// holds. The camera starts at view 1 to make its reset to 0 visible.
const char* kThreeBikes = R"({ "objects": [
  { "name": "Bike0", "components": [ { "type": "MotorbikeController", "cameraViews": [[0, 1, -3]] } ] },
  { "name": "Bike1", "components": [ { "type": "MotorbikeController",
      "cameraViews": [[0, 2, -5], [0, 1, 0]] } ] },
  { "name": "Bike2", "components": [ { "type": "MotorbikeController", "cameraViews": [] } ] },
  { "name": "Camera", "components": [ { "type": "MotorbikeCamera", "viewIndex": 1 } ] },
  { "name": "Switch", "components": [ { "type": "BikeSwitch",
      "Bikes": ["/Bike0", "/Bike1", "/Bike2"], "MyCamera": "/Camera" } ] } ] })";
}

class BikeSwitchTest : public SceneTestBase {
protected:
  bool Controlled(const std::string& bike) {
    return Get<bool>(bike, "MotorbikeController.activeControl");
  }
  // Gives null while the camera has no target, instead of following an empty reference.
  GameObject* CameraTarget() {
    auto target = Get<ObjectRef<Transform>>("/Camera", "MotorbikeCamera.target");
    return target ? target->gameObject() : nullptr;
  }
};

TEST_F(BikeSwitchTest, SecondBikeIsControlledWhenTheSceneStarts) {
  Load(kThreeBikes);
  Frames(1);
  EXPECT_FALSE(Controlled("/Bike0"));
  EXPECT_TRUE(Controlled("/Bike1"));
  EXPECT_FALSE(Controlled("/Bike2"));
  EXPECT_EQ(CameraTarget(), Find("/Bike1"));
  EXPECT_EQ(Get<int>("/Camera", "MotorbikeCamera.viewIndex"), 0);
  EXPECT_EQ(Get<std::vector<Vector3>>("/Camera", "MotorbikeCamera.viewPoints").size(), 2u);
}

TEST_F(BikeSwitchTest, IndexOutsideTheListReleasesEveryBikeAndKeepsTheCamera) {
  Load(kThreeBikes);
  Frames(1);
  // Valid indices are 0 to 2. Index 5 matches no bike, so control is released everywhere while the
  // camera keeps its last target; a valid index afterwards works as usual.
  Call("/Switch", "BikeSwitch.CurrentBikeActive", Value(5));
  EXPECT_FALSE(Controlled("/Bike0"));
  EXPECT_FALSE(Controlled("/Bike1"));
  EXPECT_FALSE(Controlled("/Bike2"));
  EXPECT_EQ(CameraTarget(), Find("/Bike1"));
  Call("/Switch", "BikeSwitch.CurrentBikeActive", Value(0));
  EXPECT_TRUE(Controlled("/Bike0"));
  EXPECT_EQ(CameraTarget(), Find("/Bike0"));
  EXPECT_EQ(Get<std::vector<Vector3>>("/Camera", "MotorbikeCamera.viewPoints").size(), 1u);
}
