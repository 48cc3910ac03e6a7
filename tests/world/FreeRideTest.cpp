#include <cmath>
#include <limits>

#include "platform/roads/RoadNetwork.h"
#include "platform/runtime/Transform.h"
#include "support/FreeRoamingCity.h"
#include "world/TaskBrief.h"

// Free ride in the shipped level with the whole city: the tasks it offers, the marker that
// leads to an accepted one, the vehicles waiting for a switch, and the people on the
// pavements.
class FreeRideTest : public FreeRoamingCity {
protected:
  static constexpr const char* kMarker = "/Canvas/MainMenuPanel/GoalArrow";

  Vector3 At(const std::string& path) { return Find(path)->transform()->position(); }
  static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
  // How far a point lies from the nearest road's centre line, and that road's width.
  static std::pair<float, float> OffRoad(Vector3 p) {
    std::pair<float, float> best{std::numeric_limits<float>::max(), 0};
    for (const Road& road : RoadNetwork::Get("city").roads())
      for (size_t i = 1; i < road.centre.size(); ++i) {
        Vector3 a = road.centre[i - 1], b = road.centre[i];
        Vector3 ab = b - a;
        float t = std::clamp(Vector3::Dot(p - a, ab) / Vector3::Dot(ab, ab), 0.0f, 1.0f);
        float d = Flat(p, a + ab * t);
        if (d < best.first) best = {d, road.width};
      }
    return best;
  }
};

TEST_F(FreeRideTest, NineteenTasksStandOnRoadsApartAndSayWhereTheyAre) {
  for (int i = 1; i <= 19; ++i) {
    std::string task = "/Tasks/Task" + std::to_string(i);
    auto [off, width] = OffRoad(At(task + "/Goal"));
    EXPECT_LT(off, width / 2) << task << " lies off the road";
    for (int j = 1; j < i; ++j)
      EXPECT_GT(Flat(At(task), At("/Tasks/Task" + std::to_string(j))), 50)
          << task << " and task " << j << " stand together";
    auto* brief = Find(task)->GetComponent<TaskBrief>();
    ASSERT_TRUE(brief) << task;
    EXPECT_TRUE(brief->text.find(" of the town centre") != std::string::npos ||
                brief->text.find("middle of town") != std::string::npos)
        << brief->text;
  }
}

TEST_F(FreeRideTest, AnAcceptedTaskIsMarkedItsVehiclesWaitAndItsGoalEndsTheRide) {
  Advance(15.2);
  EXPECT_FALSE(Active("/FreeRide/WaitingBike/Look"));  // nothing to switch to before a task
  Press("/Canvas/AlertPanel/Accept");
  Frames(1);
  std::string task = "/Tasks/Task" + std::to_string(Get<int>("/Level", "GameController.Index"));
  Vector3 goal = At(task + "/Goal");
  float away = Flat(At("/Vehicles/Car0"), goal);
  EXPECT_TRUE(Get<bool>(kMarker, "GoalPointer.hasGoal"));
  EXPECT_NEAR(Get<float>(kMarker, "GoalPointer.distance"), away, 0.5f);
  EXPECT_EQ(Get<std::string>(kMarker + std::string("/Distance"), "Text.text"),
            std::to_string(int(std::lround(Get<float>(kMarker, "GoalPointer.distance")))) + " m");
  EXPECT_EQ(Get<std::string>("/Canvas/InfoPanel/Text", "Text.text"),
            Find(task)->GetComponent<TaskBrief>()->text);

  // The spare motorbike and the helicopter wait near the player, on the minimap, where the
  // switch will find them, each at a stand of its own.
  for (const char* look : {"/FreeRide/WaitingBike/Look", "/FreeRide/WaitingHelicopter/Look"}) {
    EXPECT_TRUE(Active(look));
    EXPECT_LT(Flat(At(look), At("/Vehicles/Car0")), 160) << look;
  }
  Vector3 parked = At("/FreeRide/WaitingBike/Look");
  EXPECT_LT(Flat(parked, At("/Vehicles/SpareBike")), 0.01f);
  Call("/Level", "GameController.ActivateBike");
  Advance(1.1);
  EXPECT_TRUE(Active("/Vehicles/SpareBike"));
  EXPECT_LT(Flat(At("/Vehicles/SpareBike"), parked), 0.5f);
  EXPECT_FALSE(Active("/FreeRide/WaitingBike/Look"));  // the bike itself took its place
  EXPECT_TRUE(Active("/FreeRide/WaitingHelicopter/Look"));

  // Ridden to the beacon, the bike ends the ride.
  Set("/Vehicles/SpareBike", "Transform.position", goal + Vector3{0, 0.5f, 0});
  Set("/Vehicles/SpareBike", "Rigidbody.velocity", Vector3{});
  Advance(3.5);
  EXPECT_TRUE(Get<bool>("/Level", "GameController.LevelCompleted"));
}

// 16 s of the city's game time: about 8 CPU-seconds in the debug build.
TEST_F(FreeRideTest, PedestriansKeepToThePavements) {
  std::vector<std::pair<std::string, Vector3>> people;
  for (Transform* p : Find("/Pedestrians")->transform()->children())
    people.emplace_back(p->gameObject()->Path(), p->position());
  ASSERT_GE(people.size(), 10u);
  int moved = 0;
  for (int check = 0; check < 2; ++check) {
    Advance(8);
    for (const auto& [path, start] : people) {
      auto [off, width] = OffRoad(At(path));
      EXPECT_GT(off, width / 2) << path << " walks on the road";
      EXPECT_LT(off, width / 2 + 5) << path << " left the pavement";
    }
  }
  for (const auto& [path, start] : people) moved += Flat(At(path), start) > 5;
  EXPECT_GE(moved, int(people.size()) / 2);
}
