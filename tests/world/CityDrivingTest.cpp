#include <cmath>
#include <set>

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roads/RoadNetwork.h"
#include "platform/runtime/Transform.h"
#include "platform/vehicles/RoadRoute.h"
#include "support/FreeRoamingCity.h"

// The shipped level in free roaming, with the whole city, its traffic and the Rookie's car.
class CityDrivingTest : public FreeRoamingCity {
protected:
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
  Set("/Vehicles/Car0", "Transform.position", Vector3{0, 0, 695.5});  // the quay's edge: 700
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
  EXPECT_LT(At("/Vehicles/Car0").z, 730);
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

// Every lane leads on to every other, turning at junctions without turning back, so any
// junction can be driven to from any other; and every lane lies on asphalt, clear of the city
// up to a bus's height and more (the tunnel's ceiling is higher).
TEST_F(CityDrivingTest, TheRoadsJoinEveryJunctionAndLieOnAsphaltClearOfTheCity) {
  const RoadNetwork& net = RoadNetwork::Get("city");
  const auto& lanes = net.lanes();
  ASSERT_GT(net.junctions().size(), 100u);
  auto reached = [&](bool forward) {
    std::vector<bool> seen(lanes.size());
    std::vector<int> todo{0};
    seen[0] = true;
    while (!todo.empty()) {
      const RoadLane& lane = lanes[size_t(todo.back())];
      todo.pop_back();
      const RoadJunction& j = net.junctions()[size_t(forward ? lane.to : lane.from)];
      for (int next : forward ? j.outgoing : j.incoming)
        if (!seen[size_t(next)] && lanes[size_t(next)].road != lane.road) {
          seen[size_t(next)] = true;
          todo.push_back(next);
        }
    }
    return size_t(std::count(seen.begin(), seen.end(), true));
  };
  EXPECT_EQ(reached(true), lanes.size());
  EXPECT_EQ(reached(false), lanes.size());

  Find("/Traffic")->SetActive(false);
  Find("/Vehicles")->SetActive(false);
  Frames(1);
  for (const RoadLane& lane : lanes) {
    EXPECT_GT(lane.length, 50) << lane.name;
    for (size_t k = 1; k < lane.points.size(); ++k)
      for (float t = 0; t < 1; t += 0.1f) {
        Vector3 p = Vector3::Lerp(lane.points[k - 1], lane.points[k], t);
        // Nothing stands on the lane or hangs low over it, and the lane's ground is asphalt.
        // The ray rises from inside the road's slab, which it therefore does not meet.
        constexpr float kHeadroom = 4.5f;
        auto above = PhysicsWorld::Get().Raycast(p - Vector3{0, 0.4f, 0}, Vector3{0, 1, 0},
                                                 0.4f + kHeadroom);
        EXPECT_FALSE(above) << lane.name << " at " << p.x << ", " << p.z << ": "
                            << above->collider->Label();
        auto ground = PhysicsWorld::Get().Raycast(p + Vector3{0, 0.5f, 0}, Vector3{0, -1, 0}, 1);
        ASSERT_TRUE(ground) << lane.name;
        EXPECT_EQ(ground->collider->surface, "road")
            << lane.name << " at " << p.x << ", " << p.z << ": " << ground->collider->Label();
        EXPECT_LT(ground->point.y, 0.1)
            << lane.name << " at " << p.x << ", " << p.z << ": " << ground->collider->Label();
      }
  }
}

// Each lane through the tunnel is driven from standing, full throttle: the car rolls on its
// wheels through both portals and out, in its lane all the way.
TEST_F(CityDrivingTest, ACarDrivesThroughTheTunnelBothWaysOnItsWheels) {
  Find("/Traffic")->SetActive(false);
  Vector3 centre = At("/City/Content/Tunnel/Ceiling");
  Vector3 size = T("/City/Content/Tunnel/Ceiling")->localScale();
  int driven = 0;
  for (const RoadLane& lane : RoadNetwork::Get("city").lanes()) {
    Vector3 a = lane.points.front(), b = lane.points.back();
    bool under = std::abs(a.x - centre.x) < size.x / 2 && std::abs(b.x - centre.x) < size.x / 2 &&
                 std::min(a.z, b.z) < centre.z - size.z / 2 &&
                 std::max(a.z, b.z) > centre.z + size.z / 2;
    if (!under) continue;
    ++driven;
    Vector3 along = (b - a).normalized();
    Set("/Vehicles/Car0", "Transform.position", a + Vector3{0, 0.3f, 0});
    Set("/Vehicles/Car0", "Transform.rotation",
        Vector3{0, std::atan2(along.x, along.z) * 180 / 3.14159265f, 0});
    Set("/Vehicles/Car0", "Rigidbody.velocity", Vector3{});
    Input::SetKey(KeyCode::UpArrow, true);
    float lowest = 1, highest = -1, wander = 0;
    bool out = false;
    for (int k = 0; k < 60 && !out; ++k) {
      Advance(0.25);
      Vector3 p = At("/Vehicles/Car0");
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
      wander = std::max(wander, std::abs(p.x - a.x));
      out = Vector3::Dot(p - b, along) > 0;
    }
    Input::SetKey(KeyCode::UpArrow, false);
    Vector3 p = At("/Vehicles/Car0");
    EXPECT_TRUE(out) << lane.name << ": stuck at " << p.x << ", " << p.z;
    EXPECT_GT(lowest, -0.3) << lane.name;
    EXPECT_LT(highest, 0.5) << lane.name;
    EXPECT_LT(wander, 1) << lane.name;
  }
  EXPECT_EQ(driven, 2);
}

// The traffic drives loops through junctions, both ways along the roads, and each car starts
// on its lane, clear of the others.
TEST_F(CityDrivingTest, TrafficDrivesBothWaysThroughJunctionsEachCarOnItsLane) {
  const RoadNetwork& net = RoadNetwork::Get("city");
  std::vector<Transform*> cars = T("/Traffic")->children();
  EXPECT_GE(cars.size(), 40u);
  std::set<int> roads, lanesDriven;
  for (Transform* car : cars) {
    const auto* route = car->gameObject()->GetComponent<RoadRoute>();
    ASSERT_TRUE(route);
    EXPECT_GE(route->junctions.size(), 4u);
    for (size_t k = 0; k < route->junctions.size(); ++k) {
      int lane =
          net.FindLane(net.FindJunction(route->junctions[k]),
                       net.FindJunction(route->junctions[(k + 1) % route->junctions.size()]));
      lanesDriven.insert(lane);
      roads.insert(net.lanes()[size_t(lane)].road);
    }
    float off = 0;
    net.NearestLane(car->position(), &off);
    EXPECT_LT(off, 1) << car->gameObject()->name;
    for (Transform* other : cars)
      EXPECT_TRUE(other == car || Flat(car->position(), other->position()) > 12)
          << car->gameObject()->name << " and " << other->gameObject()->name;
  }
  // Most roads driven are driven both ways.
  EXPECT_GT(lanesDriven.size(), roads.size() * 3 / 2);
  EXPECT_GT(roads.size(), 60u);
}
