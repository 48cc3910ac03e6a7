#include "platform/vehicles/VehicleLook.h"

#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "support/SceneTest.h"

namespace {
// 1 (or -1) for the same rotation.
float Dot(Quaternion a, Quaternion b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
}  // namespace

// A vehicle's look follows how its body moves: wheels that roll and steer, tail lights that
// light while it slows hard, smoke while it slides; nothing moves while the game is paused.
class VehicleLookTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    Load(R"({ "objects": [ { "name": "Car", "components": [ { "type": "VehicleLook" } ],
      "children": [
        { "name": "WheelFL", "position": [-0.8, 0.35, 1.3], "rotation": [0, 0, 90] },
        { "name": "WheelRL", "position": [-0.8, 0.35, -1.3], "rotation": [0, 0, 90] },
        { "name": "TailL", "position": [-0.6, 0.7, -2], "components": [
          { "type": "MeshRenderer", "color": [0.85, 0.05, 0.05] } ] } ] } ] })");
    car_ = Find("/Car")->transform();
    look_ = Find("/Car")->GetComponent<VehicleLook>();
    Frames(1);
  }
  // Frames of 1/60 s at `speed` m/s along the car, `sideways` m/s to its right, turning
  // `turn` degrees a second to the right; the speed changes by `change` m/s each second.
  float Drive(int frames, float speed, float turn = 0, float sideways = 0, float change = 0) {
    for (int i = 0; i < frames; ++i) {
      car_->setLocalRotation(Quaternion::Euler(0, turn / 60, 0) * car_->localRotation());
      car_->setLocalPosition(car_->localPosition() + car_->forward() * (speed / 60) +
                             car_->right() * (sideways / 60));
      speed += change / 60;
      Frames(1);
    }
    return speed;
  }
  Quaternion Wheel(const char* name) {
    return Find(std::string("/Car/") + name)->transform()->localRotation();
  }
  const MeshRenderer& Tail() { return *Find("/Car/TailL")->GetComponent<MeshRenderer>(); }

  Transform* car_ = nullptr;
  VehicleLook* look_ = nullptr;
};

TEST_F(VehicleLookTest, WheelsRollWithTheSpeedAndTheFrontOnesTurnIntoTheBend) {
  Quaternion rest = Wheel("WheelRL");
  Drive(60, 10);
  EXPECT_NEAR(look_->speed(), 10, 0.1f);
  EXPECT_NEAR(look_->steer(), 0, 0.5f);
  EXPECT_LT(std::abs(Dot(Wheel("WheelRL"), rest)), 0.999f) << "the wheel rolled";

  // A circle of 20 m at 10 m/s, to the right: the wheels point atan(2.6 / 20) = 7.4 degrees in.
  Drive(90, 10, 10 / 20.0f * 57.29578f);
  EXPECT_NEAR(look_->steer(), 7.4f, 0.8f);
  Drive(90, 10, -10 / 20.0f * 57.29578f);
  EXPECT_NEAR(look_->steer(), -7.4f, 0.8f);
  // Only the front wheel turns with the steering: the rear keeps to its axle.
  Vector3 rearAxle = Wheel("WheelRL") * Vector3::up();
  Vector3 frontAxle = Wheel("WheelFL") * Vector3::up();
  EXPECT_NEAR(rearAxle.z, 0, 1e-3f);
  EXPECT_GT(std::abs(frontAxle.z), 0.08f);

  Time::timeScale = 0;  // paused: nothing rolls on
  Quaternion held = Wheel("WheelRL");
  Frames(10);
  EXPECT_NEAR(std::abs(Dot(Wheel("WheelRL"), held)), 1, 1e-5f);
  Time::timeScale = 1;
}

TEST_F(VehicleLookTest, TailLightsLightWhileBrakingHard) {
  Drive(30, 15);
  Color driving = Tail().color;
  EXPECT_FALSE(look_->braking());
  EXPECT_EQ(Tail().glow, 0);
  Drive(30, 15, 0, 0, -8);  // 8 m/s² of braking
  EXPECT_TRUE(look_->braking());
  EXPECT_EQ(Tail().glow, 1);
  EXPECT_GT(Tail().color.r, driving.r + 0.3f);
  Drive(30, 10, 0, 0, -1);  // easing off
  EXPECT_FALSE(look_->braking());
  EXPECT_EQ(Tail().color.r, driving.r);
}

TEST_F(VehicleLookTest, TyresSmokeWhileSlidingAndTheSmokeClears) {
  Drive(30, 5);
  EXPECT_TRUE(look_->particles().empty()) << "no smoke or dust driving gently";
  Drive(30, 8, 40, 5);
  ASSERT_FALSE(look_->particles().empty());
  EXPECT_LT(look_->particles().front().position.y, 0.5f) << "from the tyres on the ground";
  Drive(180, 5);
  EXPECT_TRUE(look_->particles().empty()) << "gone a few seconds on";
}

// Dropped into deep water, a vehicle throws one splash round it at the surface; dropped on dry
// ground, none. The body knows the water's surface while it is in it, and forgets it once out.
class VehicleSplashTest : public SceneTestBase {
protected:
  void Drop(bool intoWater) {
    Load(std::string(R"({ "objects": [
      { "name": "Floor", "position": [0, -4, 0], "components": [
        { "type": "BoxCollider", "size": [30, 1, 30] } ] },)") +
         (intoWater ? R"(
      { "name": "Harbour", "position": [0, -1.5, 0], "components": [
        { "type": "BoxCollider", "isTrigger": true, "center": [0, 0.25, 0], "size": [20, 3, 20] },
        { "type": "WaterVolume" } ] },)"
                    : "") +
         R"(
      { "name": "Car", "position": [0, 3, 0], "components": [
        { "type": "Rigidbody", "mass": 1200 }, { "type": "BoxCollider", "size": [1.9, 1.3, 4] },
        { "type": "VehicleLook" } ] } ] })");
    look_ = Find("/Car")->GetComponent<VehicleLook>();
    body_ = Find("/Car")->GetComponent<Rigidbody>();
  }
  VehicleLook* look_ = nullptr;
  Rigidbody* body_ = nullptr;
};

TEST_F(VehicleSplashTest, DeepWaterSplashesOnceAsTheVehicleDropsIn) {
  Drop(true);
  Advance(0.4);
  EXPECT_TRUE(look_->particles().empty()) << "still falling";
  EXPECT_FALSE(body_->waterLevel());
  Advance(0.5);
  ASSERT_TRUE(body_->waterLevel());
  EXPECT_NEAR(*body_->waterLevel(), 0.25f, 1e-4f) << "the top of the water's box";
  ASSERT_GT(look_->particles().size(), 30u);
  for (const Particle& p : look_->particles()) EXPECT_NEAR(p.position.y, 0.25f, 2.5f);
  Advance(2.5);
  EXPECT_TRUE(look_->particles().empty()) << "one splash, fallen back, and no more while afloat";
  Set("/Car", "Transform.position", Vector3{0, 8, 40});
  Advance(0.1);
  EXPECT_FALSE(body_->waterLevel()) << "out of the water";
}

TEST_F(VehicleSplashTest, DryGroundThrowsNoSplash) {
  Drop(false);
  Advance(2);
  EXPECT_TRUE(look_->particles().empty());
  EXPECT_FALSE(body_->waterLevel());
}
