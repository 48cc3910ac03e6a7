/*
 * Drives cars, a motorbike, a helicopter and a walking character through simulated physics on a
 * flat floor. Tests build a scene from JSON pieces, let it settle, then hold keys or set a
 * velocity and advance time before reading positions, speeds and angles. Most limits are ranges,
 * since the figures come out of a simulation; the repeated drive is the exception and must match
 * exactly. Parameterised suites cover walls at several speeds and angles, crashes and braking
 * distances. Tests that build more than one world unload the old one first.
 */
#include <cmath>

#include "platform/input/Input.h"
#include "platform/media/AudioOutput.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Transform.h"
#include "platform/vehicles/CharacterController.h"
#include "support/SceneTest.h"

// Counts the calls a motorbike's crash binding makes.
class CrashCounter : public Behaviour {
public:
  int crashes = 0;
  void Count() { ++crashes; }
  static void Describe(TypeBuilder<CrashCounter>& t) {
    // Count is registered by name so that the crash binding in the bike's JSON can call it, and
    // crashes so that a test can read it.
    t.Field<&CrashCounter::crashes>("crashes").Method<&CrashCounter::Count>("Count");
  }
};

// Vehicles with bodies, on a floor, in the physics world.
class DrivingTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    Runtime::Get().types().Add<CrashCounter>();
  }
  // Puts the floor's top at y = 0 (-0.5 plus half its height of 1) and adds the counter that a
  // bike's crash binding targets. The objects follow a comma, so there must be at least one.
  void LoadOnFloor(const std::string& objects) {
    Load(R"({ "objects": [ { "name": "Floor", "tag": "road", "position": [0, -0.5, 0],
        "components": [ { "type": "BoxCollider", "size": [400, 1, 400] } ] },
      { "name": "Crashes", "components": [ { "type": "CrashCounter" } ] }, )" +
         objects + "] }");
  }
  Vector3 At(const std::string& path) { return Find(path)->transform()->position(); }
  float Speed(const std::string& path, const std::string& field) { return Get<float>(path, field); }
  // Releases the key at the end, so time advanced afterwards is without it. Other keys stay as
  // they were, which lets a test keep the throttle down while it steers.
  void Hold(KeyCode key, double seconds) {
    Input::SetKey(key, true);
    Advance(seconds);
    Input::SetKey(key, false);
  }
  // The extra text goes inside the controller's braces, so it must begin with a comma. It may also
  // close the controller and open another component, whose closing brace is then the one written
  // here.
  static std::string Car(const std::string& extra = "") {
    return R"({ "name": "Car", "components": [
        { "type": "Rigidbody", "mass": 1200, "angularDrag": 0.5 },
        { "type": "BoxCollider", "center": [0, 0.8, 0], "size": [1.8, 0.9, 4] },
        { "type": "CarPhysicsController", "maxSpeed": 15, "engineForce": 6000 )" +
           extra + " } ] }";
  }
  // Needs the Crashes object from LoadOnFloor. The rider sits 1.2 above the seat, and the crash
  // tests compare against that local position.
  static std::string Bike(const std::string& position = "[0, 0, 0]") {
    return R"({ "name": "Bike", "position": )" + position + R"(, "components": [
        { "type": "Rigidbody", "mass": 200, "angularDrag": 0.5 },
        { "type": "BoxCollider", "center": [0, 0.9, 0], "size": [0.5, 0.8, 1.8] },
        { "type": "MotorbikeController", "forwardSpeedLimit": 14, "drivePower": 7,
          "rider": "/Bike/Seat/Rider",
          "onCrash": [ { "target": "/Crashes", "call": "CrashCounter.Count" } ] } ],
      "children": [ { "name": "Seat", "children": [ { "name": "Rider", "position": [0, 1.2, 0] } ] } ] })";
  }
};

TEST_F(DrivingTest, ACarPicksUpSpeedAlongItsCurveTopsOutShortOfItAndBrakesHarderThanItCoasts) {
  LoadOnFloor(Car());
  Advance(1);  // settles on its springs
  EXPECT_NEAR(At("/Car").y, 0, 0.1);
  Hold(KeyCode::UpArrow, 1);
  const float launched = Speed("/Car", "CarPhysicsController.currentSpeed");
  EXPECT_GT(launched, 3);  // 6000 N on 1200 kg, less the curve's start
  EXPECT_LT(launched, 5);
  // Ten seconds of throttle in all; the two more below show that the speed has levelled off.
  Hold(KeyCode::UpArrow, 9);
  const float top = Speed("/Car", "CarPhysicsController.currentSpeed");
  Hold(KeyCode::UpArrow, 2);
  // Where the pull and the air's drag meet, no further than the curve's cut at 15 m/s (give
  // or take the step it takes to cut), and steady there.
  EXPECT_GT(top, 12);
  EXPECT_LT(top, 15.1);
  EXPECT_NEAR(Speed("/Car", "CarPhysicsController.currentSpeed"), top, 0.2);
  EXPECT_NEAR(At("/Car").x, 0, 0.05);
  EXPECT_NEAR(At("/Car").y, 0, 0.1);
  Advance(1);  // off the throttle it rolls on, held back a little
  const float coasting = Speed("/Car", "CarPhysicsController.currentSpeed");
  EXPECT_GT(coasting, top - 3);
  EXPECT_LT(coasting, top - 0.5);
  // Coasting may cost up to 3 m/s in a second, braking must cost more than 6.
  Hold(KeyCode::DownArrow, 1);
  EXPECT_LT(Speed("/Car", "CarPhysicsController.currentSpeed"), coasting - 6);
  Hold(KeyCode::DownArrow, 1);  // stopped, and on into reverse
  EXPECT_LT(Speed("/Car", "CarPhysicsController.currentSpeed"), -0.5);
}

TEST_F(DrivingTest, SteeringTurnsTheCarTheWayAsked) {
  LoadOnFloor(Car());
  Advance(0.5);
  // Set directly, not through Hold, so that the throttle stays down while the car steers.
  Input::SetKey(KeyCode::UpArrow, true);
  Advance(2);
  Hold(KeyCode::RightArrow, 1.5);
  Input::SetKey(KeyCode::UpArrow, false);
  Vector3 forward = Find("/Car")->transform()->forward();
  // A forward x of 0.3 is about 17 degrees to the right.
  EXPECT_GT(forward.x, 0.3);
  EXPECT_GT(At("/Car").x, 1);
  EXPECT_NEAR(Find("/Car")->transform()->up().y, 1, 0.02);  // still on its wheels
}

TEST_F(DrivingTest, TheAiDriverTakesTheCarAlongItsWaypoints) {
  LoadOnFloor(Car(R"(, "aiControl": true }, { "type": "CarAiDriver", "maxSpeed": 8,
      "loop": false, "waypoints": [[0, 0, 25], [25, 0, 45]])"));
  Advance(4);
  // The driver's limit of 8 governs here, not the car's own 15.
  EXPECT_NEAR(Speed("/Car", "CarPhysicsController.currentSpeed"), 8, 0.4);
  Advance(8);
  // Two waypoints have indexes 0 and 1, so 2 means that both were reached; without looping it
  // stays there.
  EXPECT_EQ(Get<int>("/Car", "CarAiDriver.currentWaypoint"), 2);
  EXPECT_LT(Vector3::Distance(At("/Car"), {25, 0, 45}), 10);
}

TEST_F(DrivingTest, ACarWithNoTopSpeedGoesNowhereEvenInReverse) {
  // Comes after the maxSpeed of 15 in Car's text, and the test relies on the later value counting.
  LoadOnFloor(Car(R"(, "maxSpeed": 0)"));
  Advance(0.5);
  Hold(KeyCode::DownArrow, 2);
  EXPECT_LT(Vector3::Distance(At("/Car"), {0, 0, 0}), 0.2);
}

TEST_F(DrivingTest, TheSameDriveTwiceEndsInTheSamePlace) {
  // Unloads everything first and resets the keys, so that the second run inherits nothing from the
  // first.
  auto drive = [&] {
    Runtime::Get().UnloadAll();
    // The bike is listed before the car, which makes the car the one switched on last.
    LoadOnFloor(Bike("[5, 0, 0]") + ", " + Car());
    Input::SetKey(KeyCode::UpArrow, true);
    Advance(2);
    Input::SetKey(KeyCode::LeftArrow, true);
    Advance(2);
    Input::Reset();
    Advance(1);
    Transform* car = Find("/Car")->transform();
    Transform* bike = Find("/Bike")->transform();
    return std::vector<float>{car->position().x,  car->position().z,  car->rotation().y,
                              bike->position().x, bike->position().z, bike->rotation().y};
  };
  std::vector<float> first = drive();
  EXPECT_LT(first[0], -1);  // the car turned left
  // The keys drive the vehicle switched on last: the bike stood still.
  EXPECT_NEAR(first[3], 5, 0.2);
  EXPECT_NEAR(first[4], 0, 0.2);
  // Compared without tolerance: the same input must give the same floats to the last bit.
  EXPECT_EQ(drive(), first);
}

TEST_F(DrivingTest, AMotorbikeRidesUprightLeansIntoATurnAndComesBackUp) {
  LoadOnFloor(Bike());
  Advance(1);
  Hold(KeyCode::UpArrow, 5);
  EXPECT_GT(Speed("/Bike", "MotorbikeController.speed"), 12);
  EXPECT_LT(Speed("/Bike", "MotorbikeController.speed"), 14);
  Transform* bike = Find("/Bike")->transform();
  EXPECT_GT(bike->up().y, 0.99);
  EXPECT_NEAR(At("/Bike").x, 0, 0.3);
  Input::SetKey(KeyCode::UpArrow, true);
  Hold(KeyCode::LeftArrow, 1);
  EXPECT_LT(bike->forward().x, -0.2);
  // Into the turn: its left side down, as far as the turn asks and no further.
  const float lean = Get<float>("/Bike", "MotorbikeController.lean");
  // Lean is negative to the left. The raised right side, seen in the dot product below, confirms
  // the direction independently.
  EXPECT_LT(lean, -8);
  EXPECT_GT(lean, -36);
  EXPECT_GT(Vector3::Dot(bike->right(), Vector3::up()), 0.1);
  Advance(1.5);  // straight again
  EXPECT_GT(bike->up().y, 0.99);
  EXPECT_NEAR(Get<float>("/Bike", "MotorbikeController.lean"), 0, 3);
}

struct WallCase {
  float speed;  // m/s at the start, straight at the wall or at an angle
  float angle;  // degrees off the wall's normal
};

class CarAtAWallTest : public DrivingTest, public testing::WithParamInterface<WallCase> {};

TEST_P(CarAtAWallTest, StopsAtTheWallAndNeverEndsUpInsideIt) {
  const WallCase& c = GetParam();
  // A thin wall, 12 m ahead and long enough to slide along: its near face at z = 11.75.
  LoadOnFloor(Car() + R"(, { "name": "Wall", "position": [0, 1.5, 12], "components": [
      { "type": "BoxCollider", "size": [400, 3, 0.5] } ] })");
  Advance(0.5);
  // Heading and velocity are turned by the same angle, so the car drives the way it faces. At 20
  // m/s and 30 degrees the velocity is 10 along the wall and 17.3 towards it.
  float a = c.angle * Mathf::Deg2Rad;
  Set("/Car", "Transform.rotation", Vector3{0, c.angle, 0});
  Set("/Car", "Rigidbody.velocity", Vector3{std::sin(a), 0, std::cos(a)} * c.speed);
  Input::SetKey(KeyCode::UpArrow, true);
  // Looks after each of the 180 frames, not just at the end. At 40 m/s a car covers 0.67 m in a
  // sixtieth of a second, more than the wall's 0.5 m, so it could pass through between two looks.
  for (int frame = 0; frame < 180; ++frame) {
    Frames(1);
    // Facing the wall squarely the reach is 2, so the car's centre must stay short of 11.75 + 0.1
    // - 2 = 9.85.
    Transform* car = Find("/Car")->transform();
    // The car's corner nearest the wall, from its box of 1.8 by 0.9 by 4.
    float reach = std::abs(car->forward().z) * 2 + std::abs(car->right().z) * 0.9f +
                  std::abs(car->up().z) * 0.45f;
    // Contact slop of a few centimetres at most.
    ASSERT_LT(car->position().z + reach, 11.75f + 0.1f) << "frame " << frame;
  }
  Input::SetKey(KeyCode::UpArrow, false);
  // Only the speed towards the wall counts; a car that struck at an angle may still be sliding
  // along it.
  EXPECT_LT(std::abs(Get<Vector3>("/Car", "Rigidbody.velocity").z), 1);  // stopped against it
  EXPECT_LT(At("/Car").y, 0.5);                                          // on its wheels
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndAngles, CarAtAWallTest,
                         testing::Values(WallCase{8, 0}, WallCase{20, 0}, WallCase{40, 0},
                                         WallCase{20, 30}, WallCase{40, 30}, WallCase{30, 60}));

struct CrashCase {
  const char* wallTag;
  float speedLimit;
  bool crashes;
};

class MotorbikeCrashTest : public DrivingTest, public testing::WithParamInterface<CrashCase> {};

TEST_P(MotorbikeCrashTest, StrikingAnObstacleAtSpeedThrowsTheRiderOffOnce) {
  const CrashCase& c = GetParam();
  LoadOnFloor(Bike() + R"(, { "name": "Wall", "tag": ")" + c.wallTag +
              R"(", "position": [0, 1, 30], "components": [
      { "type": "BoxCollider", "size": [10, 2, 1] } ] })");
  // Replaces the limit of 14 that Bike writes into the scene.
  Set("/Bike", "MotorbikeController.forwardSpeedLimit", c.speedLimit);
  Input::SetKey(KeyCode::UpArrow, true);
  Advance(5);  // at the wall after some 3.4 s
  const Vector3 seat{0, 1.2f, 0};
  EXPECT_EQ(Get<bool>("/Bike", "MotorbikeController.crashed"), c.crashes);
  EXPECT_EQ(Get<int>("/Crashes", "CrashCounter.crashes"), c.crashes ? 1 : 0);
  // The rider is in the seat exactly when there was no crash.
  EXPECT_EQ(Get<Vector3>("/Bike/Seat/Rider", "Transform.localPosition") == seat, !c.crashes);
  EXPECT_LT(At("/Bike").z, 30);  // the wall held either way
  if (!c.crashes) return;
  Advance(1);  // pressed against the wall: still the same crash
  EXPECT_EQ(Get<int>("/Crashes", "CrashCounter.crashes"), 1);
  Input::SetKey(KeyCode::UpArrow, false);
  // With the throttle released the crash runs out by itself: the flag clears and the rider is back
  // in the seat.
  Advance(2.5);
  EXPECT_FALSE(Get<bool>("/Bike", "MotorbikeController.crashed"));
  EXPECT_EQ(Get<Vector3>("/Bike/Seat/Rider", "Transform.localPosition"), seat);
}

// At the same limit of 14 the tag alone decides: Untagged crashes, the other three do not. The
// tags are matched as text, so their spelling has to stay as it is.
INSTANTIATE_TEST_SUITE_P(Walls, MotorbikeCrashTest,
                         testing::Values(CrashCase{"Untagged", 14, true},
                                         CrashCase{"Untagged", 5, false},
                                         CrashCase{"CarTheif", 14, false},
                                         CrashCase{"BusTheif", 14, false},
                                         CrashCase{"BikeTheif", 14, false}));

TEST_F(DrivingTest, AHelicopterHoversClimbsAndFliesAhead) {
  LoadOnFloor(R"({ "name": "Heli", "position": [0, 10, 0], "components": [
      { "type": "Rigidbody", "mass": 1500, "drag": 0.5, "angularDrag": 1 },
      { "type": "BoxCollider", "size": [2, 2, 6] }, { "type": "HelicopterController" } ] })");
  // With no key held it must keep its height, not sink under gravity.
  Advance(2);
  EXPECT_NEAR(At("/Heli").y, 10, 0.2);
  Hold(KeyCode::Space, 1.5);
  float high = At("/Heli").y;
  EXPECT_GT(high, 12);
  Hold(KeyCode::UpArrow, 3);
  EXPECT_GT(At("/Heli").z, 5);
  Hold(KeyCode::D, 1);
  EXPECT_GT(Find("/Heli")->transform()->eulerAngles().y, 30);
}

TEST_F(DrivingTest, AWalkerStopsAtAWallSlidesAlongItAndStandsOnTheGround) {
  LoadOnFloor(R"({ "name": "Walker", "position": [0, 0.05, 0], "components": [
      { "type": "CharacterController" } ] },
    { "name": "Wall", "position": [0, 1, 3], "components": [
      { "type": "BoxCollider", "size": [10, 2, 1] } ] })");
  Frames(2);
  auto* walker = Find("/Walker")->GetComponent<CharacterController>();
  // Move takes a distance, not a speed. Asked to go down 0.2 from 0.05, the walker stops about
  // 0.02 above the floor and reports being grounded.
  walker->Move({0, -0.2f, 0});
  EXPECT_TRUE(walker->isGrounded);
  EXPECT_NEAR(At("/Walker").y, 0.02, 0.01);
  walker->Move({0, 0, 5});
  // The wall's near face is at 3 - 0.5 = 2.5; the walker's 0.4 and the gap of 0.02 leave its
  // centre at 2.08.
  EXPECT_NEAR(At("/Walker").z, 2.5 - 0.4 - 0.02, 0.02);
  // The 3 along the wall is kept in full, while the 3 into it is lost.
  walker->Move({3, 0, 3});  // into the wall at an angle: it slides along
  EXPECT_NEAR(At("/Walker").x, 3, 0.05);
  EXPECT_NEAR(At("/Walker").z, 2.08, 0.02);
}

TEST_F(DrivingTest, ABikePutAwayMidCrashComesBackWithItsRider) {
  LoadOnFloor(Bike());
  Advance(0.5);
  Call("/Bike", "MotorbikeController.Crash");
  EXPECT_TRUE(Get<bool>("/Bike", "MotorbikeController.crashed"));
  EXPECT_NE(Get<Vector3>("/Bike/Seat/Rider", "Transform.localPosition"), (Vector3{0, 1.2f, 0}));
  // No frame runs between off and on, so the switching itself has to clear the crash and seat the
  // rider. The ride below shows that the controls work again.
  Find("/Bike")->SetActive(false);
  Find("/Bike")->SetActive(true);
  EXPECT_FALSE(Get<bool>("/Bike", "MotorbikeController.crashed"));
  EXPECT_EQ(Get<Vector3>("/Bike/Seat/Rider", "Transform.localPosition"), (Vector3{0, 1.2f, 0}));
  Hold(KeyCode::UpArrow, 1);
  EXPECT_GT(Get<float>("/Bike", "MotorbikeController.speed"), 3);
}

TEST_F(DrivingTest, AHandbrakeTurnRotatesTheCarFurtherThanASteeredTurnAtTheSameSpeed) {
  auto turn = [&](bool handbrake) {
    Runtime::Get().UnloadAll();
    LoadOnFloor(Car());
    Advance(0.5);
    // Given directly so that both turns start at 12 m/s, whatever the engine would have managed.
    Set("/Car", "Rigidbody.velocity", Vector3{0, 0, 12});
    Frames(1);
    Input::SetKey(KeyCode::RightArrow, true);
    Input::SetKey(KeyCode::Space, handbrake);
    Advance(0.8);
    Input::Reset();
    Vector3 forward = Find("/Car")->transform()->forward();
    // The heading in degrees from straight ahead, positive to the right: a forward of (0.5, 0,
    // 0.87) gives 30.
    return std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
  };
  const float steered = turn(false);
  EXPECT_GT(steered, 10);
  // Run second on purpose: the upright check below looks at the car this call leaves in the world.
  const float skid = turn(true);
  EXPECT_GT(skid, steered * 1.3f);                          // the tail swung out
  EXPECT_NEAR(Find("/Car")->transform()->up().y, 1, 0.05);  // and it stayed on its wheels
}

struct BrakeCase {
  const char* prefab;
  float shortest, longest;  // m to a stop from 20 m/s
};

class BrakingDistanceTest : public DrivingTest, public testing::WithParamInterface<BrakeCase> {};

// The shipped tunings: a heavy bus needs far more road to stop than a sports car.
TEST_P(BrakingDistanceTest, StopsFrom20MetresASecondWithinItsDistance) {
  const BrakeCase& c = GetParam();
  // The prefab brings the body and tuning; the component entry turns AI control off so that the
  // keys drive.
  LoadOnFloor(std::string(R"({ "name": "Car", "prefab": ")") + c.prefab +
              R"(", "components": [ { "type": "CarPhysicsController", "aiControl": false } ] })");
  Advance(1);
  Set("/Car", "Rigidbody.velocity", Vector3{0, 0, 20});
  Frames(2);
  const float from = At("/Car").z;
  Input::SetKey(KeyCode::DownArrow, true);
  // Caps the loop at 900 frames, 15 s, in case the car does not stop. The loop ends at 0.2 m/s,
  // before the held brake key can take the car into reverse.
  int frames = 0;
  while (Speed("/Car", "CarPhysicsController.currentSpeed") > 0.2f && frames++ < 900) Frames(1);
  Input::SetKey(KeyCode::DownArrow, false);
  const float distance = At("/Car").z - from;
  EXPECT_GT(distance, c.shortest);
  EXPECT_LT(distance, c.longest);
  EXPECT_NEAR(At("/Car").x, 0, 0.3);  // straight, on its wheels
  EXPECT_GT(Find("/Car")->transform()->up().y, 0.99);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, BrakingDistanceTest,
                         testing::Values(BrakeCase{"busBody", 35, 60},
                                         BrakeCase{"rookieDrive", 22, 34},
                                         BrakeCase{"legendDrive", 13, 21}));

TEST_F(DrivingTest, TheCrashSoundsLouderTheHarderTheCarHitsTheWall) {
  // Runs one impact in a fresh world and returns the volume of each crash sound heard. The car's
  // nose starts 2.75 m from the wall, which even 6 m/s covers in under half a second.
  auto knock = [&](float speed) {
    Runtime::Get().UnloadAll();
    LoadOnFloor(Car(R"(, "crashSound": "/Crash")") + R"(,
      { "name": "Crash", "components": [ { "type": "AudioSource", "clip": "crash" } ] },
      { "name": "Wall", "position": [0, 1.5, 5], "components": [
        { "type": "BoxCollider", "size": [40, 3, 0.5] } ] })");
    Advance(0.5);
    Set("/Car", "Rigidbody.velocity", Vector3{0, 0, speed});
    Advance(2);
    std::vector<float> volumes;
    for (const HeardSound& s : AudioOutput::Heard())
      if (s.clip == "crash") volumes.push_back(s.volume);
    return volumes;
  };
  std::vector<float> soft = knock(6), hard = knock(25);
  // One sound per impact: staying in contact for the rest of the two seconds must not set it off
  // again, and the second run must not report the first one's.
  ASSERT_EQ(soft.size(), 1u);
  ASSERT_EQ(hard.size(), 1u);
  EXPECT_GT(soft[0], 0.1);
  EXPECT_LT(soft[0], 0.5);
  EXPECT_GT(hard[0], 0.9);
}
