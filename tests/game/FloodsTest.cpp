#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Floods.h"

namespace {
// A street of two lanes 7 m apart along z = 0 and a lane each way 2 m apart along z = 40.
const char* kRoads = R"({ "laneOffset": 3.5, "junctionRadius": 5,
  "junctions": [ { "name": "A", "position": [0, 0, 0] }, { "name": "B", "position": [100, 0, 0] },
                 { "name": "C", "position": [0, 0, 40] }, { "name": "D", "position": [100, 0, 40] } ],
  "roads": [ { "from": "A", "to": "B" }, { "from": "C", "to": "D", "laneOffset": 1 } ] })";

struct FloodCase {
  const char* name;
  Vector3 middle;
  std::vector<std::string> closed;  // lane names
};

class FloodsTest : public testing::TestWithParam<FloodCase> {};

// A flood closes every lane a car on it would drive through: the one it lies on, both of a
// road too narrow to pass it, and none it lies clear of.
TEST_P(FloodsTest, ClosesTheLanesACarWouldDriveThroughIt) {
  const RoadNetwork roads = RoadNetwork::Parse(kRoads, "floods.json");
  std::vector<std::string> closed;
  for (int lane : Floods::ClosedLanes(roads, {GetParam().middle}))
    closed.push_back(roads.lanes()[size_t(lane)].name);
  std::sort(closed.begin(), closed.end());
  EXPECT_EQ(closed, GetParam().closed);
}

INSTANTIATE_TEST_SUITE_P(
    Floods, FloodsTest,
    testing::Values(FloodCase{"OnTheOncomingLane", {50, 0, 3.5f}, {"B>A"}},
                    FloodCase{"AcrossANarrowRoad", {50, 0, 40}, {"C>D", "D>C"}},
                    FloodCase{"OnTheKerb", {50, 0, 7.5f}, {}},
                    FloodCase{"JustReachingTheLane", {50, 0, -6.4f}, {"A>B"}}),
    [](const testing::TestParamInfo<FloodCase>& info) { return std::string(info.param.name); });
}  // namespace
