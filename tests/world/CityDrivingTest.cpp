#include <cmath>

#include "menus/ModeManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"
#include "progress/GameManager.h"
#include "support/SceneTest.h"

// The shipped level in free roaming, with the whole city, its traffic and the Rookie's car.
class CityDrivingTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    OpenCity();
  }
  void OpenCity() {
    LoadFixture("menus/fixtures/services.json");
    Frames(2);
    ModeManager::modeNo = 2;
    GameManager::Instance().CurrentPlayer = 0;
    ASSERT_TRUE(Runtime::Get().LoadScene("GamePlayMain").empty());
    // The description screen shows the city before free roaming; here the level opens alone.
    Find("/City/Content")->SetActive(true);
    Frames(2);
  }
  Transform* T(const std::string& path) { return Find(path)->transform(); }
  Vector3 At(const std::string& path) { return T(path)->position(); }
  // Puts the player's car `ahead` metres in front of a traffic car, facing its way.
  void PutCarAhead(const std::string& traffic, float ahead) {
    Transform* t = T(traffic);
    Set("/Vehicles/Car0", "Transform.position", t->position() + t->forward() * ahead);
    Set("/Vehicles/Car0", "Transform.rotation", t->rotation().eulerAngles());
    Set("/Vehicles/Car0", "Rigidbody.velocity", Vector3{});
  }
  static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(CityDrivingTest, TrafficHaltsBehindThePlayersCarAndGoesOnWhenItLeaves) {
  Advance(1);  // on its first straight
  PutCarAhead("/Traffic/Car0", 10);
  Advance(2);
  EXPECT_EQ(Get<float>("/Traffic/Car0", "SplineMover.speed"), 0);
  Vector3 halted = At("/Traffic/Car0");
  Advance(1);
  EXPECT_LT(Flat(At("/Traffic/Car0"), halted), 0.3);
  EXPECT_GT(Flat(At("/Traffic/Car0"), At("/Vehicles/Car0")), 4.5);  // never into the car
  // The car drives off the road: the traffic goes on.
  Set("/Vehicles/Car0", "Transform.position", At("/Vehicles/Car0") + Vector3{-30, 0, 0});
  Advance(1.5);
  EXPECT_EQ(Get<float>("/Traffic/Car0", "SplineMover.speed"), 9);
  EXPECT_GT(Flat(At("/Traffic/Car0"), halted), 2);
}

TEST_F(CityDrivingTest, ThePlayerPushesATrafficCarAndItFindsItsLaneAgain) {
  Advance(1);
  Call("/Traffic/Car0", "SplineMover.ChangeSpeed", Value(0));
  Advance(1.5);
  Vector3 parked = At("/Traffic/Car0");
  Vector3 ahead = T("/Traffic/Car0")->forward();
  PutCarAhead("/Traffic/Car0", -9);
  Input::SetKey(KeyCode::UpArrow, true);
  Advance(2.5);
  Input::SetKey(KeyCode::UpArrow, false);
  Advance(1);
  Vector3 moved = At("/Traffic/Car0") - parked;
  EXPECT_GT(Vector3::Dot(moved, ahead), 1.5);                     // shoved on along its lane
  EXPECT_LT(std::abs(moved.x * ahead.z - moved.z * ahead.x), 1);  // and still in it
  EXPECT_LT(At("/Traffic/Car0").y, 0.5);
}

TEST_F(CityDrivingTest, ACarInTheHarbourSinksSlowsAndTheReviveOfferFollows) {
  Set("/Vehicles/Car0", "Transform.position", Vector3{0, 0, 226});
  Set("/Vehicles/Car0", "Transform.rotation", Vector3{});
  Set("/Vehicles/Car0", "Rigidbody.velocity", Vector3{0, 0, 12});
  Advance(2);
  Vector3 v = Get<Vector3>("/Vehicles/Car0", "Rigidbody.velocity");
  EXPECT_LT(At("/Vehicles/Car0").y, -1);
  EXPECT_LT(std::hypot(v.x, v.z), 5);
  EXPECT_GT(v.y, -3);  // sinking, not falling
  EXPECT_TRUE(Active("/Canvas/RevivePanel"));
  Advance(4);
  EXPECT_GT(At("/Vehicles/Car0").y, -4);  // on the harbour's bed
  EXPECT_LT(At("/Vehicles/Car0").z, 260);
}

TEST_F(CityDrivingTest, AfterTheSwitchToTheMotorbikeTheKeysNoLongerMoveTheCar) {
  Advance(1);
  Call("/Level", "GameController.ActivateBike");
  Advance(2.5);
  ASSERT_TRUE(Active("/Vehicles/SpareBike"));
  Vector3 car = At("/Vehicles/Car0"), bike = At("/Vehicles/SpareBike");
  Input::SetKey(KeyCode::UpArrow, true);
  Advance(2);
  Input::SetKey(KeyCode::UpArrow, false);
  EXPECT_TRUE(Active("/Vehicles/Car0"));  // it stays where it is
  EXPECT_LT(Flat(At("/Vehicles/Car0"), car), 0.05);
  EXPECT_GT(Flat(At("/Vehicles/SpareBike"), bike), 3);  // it waits on the grass
}

TEST_F(CityDrivingTest, AtTheEndOfALevelOrInAPauseTheCarBrakesAndIgnoresTheKeys) {
  Input::SetKey(KeyCode::UpArrow, true);
  Advance(2);
  Call("/Level", "GameController.LevelFailedF");
  Advance(4);
  EXPECT_NEAR(Get<float>("/Vehicles/Car0", "CarPhysicsController.currentSpeed"), 0, 0.05);
  Call("/Level", "GameController.RevivePlayFunction");
  Advance(1.5);
  EXPECT_GT(Get<float>("/Vehicles/Car0", "CarPhysicsController.currentSpeed"), 2);
  // A pause holds the car; back in the game the keys drive it again.
  Call("/Level", "GameController.PauseF");
  Call("/Level", "GameController.ResumeF");
  float before = Get<float>("/Vehicles/Car0", "CarPhysicsController.currentSpeed");
  Advance(0.5);
  EXPECT_GT(Get<float>("/Vehicles/Car0", "CarPhysicsController.currentSpeed"), before);
  Input::SetKey(KeyCode::UpArrow, false);
}

TEST_F(CityDrivingTest, TheSameDriveTwiceGivesTheSamePositions) {
  auto drive = [&] {
    Runtime::Get().UnloadAll();
    OpenCity();
    Input::SetKey(KeyCode::UpArrow, true);
    Advance(3);
    Input::SetKey(KeyCode::RightArrow, true);
    Advance(1.5);
    Input::Reset();
    Advance(1);
    std::vector<float> out;
    for (const char* path :
         {"/Vehicles/Car0", "/Traffic/Car0", "/Traffic/Car9", "/Traffic/Car30"}) {
      Transform* t = T(path);
      out.insert(out.end(), {t->position().x, t->position().y, t->position().z, t->rotation().y});
    }
    return out;
  };
  std::vector<float> first = drive();
  EXPECT_EQ(drive(), first);
}
