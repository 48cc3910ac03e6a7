#include <gtest/gtest.h>

#include "platform/roads/RoadNetwork.h"

namespace {
// Three junctions in an L: west to east, then north.
const char* kCorner = R"({ "laneOffset": 3, "junctionRadius": 5, "speedLimit": 10,
  "junctions": [ { "name": "W", "position": [0, 0, 0] }, { "name": "M", "position": [50, 0, 0] },
                 { "name": "N", "position": [50, 0, 50] } ],
  "roads": [ { "from": "W", "to": "M" }, { "from": "M", "to": "N", "oneWay": true, "speedLimit": 8 } ] })";

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}
}  // namespace

TEST(RoadNetwork, TwoWayRoadsCarryALaneEachWayOnTheRightShortOfTheJunctions) {
  RoadNetwork net = RoadNetwork::Parse(kCorner, "corner.json");
  ASSERT_EQ(net.lanes().size(), 3u);
  int east = net.FindLane(net.FindJunction("W"), net.FindJunction("M"));
  int west = net.FindLane(net.FindJunction("M"), net.FindJunction("W"));
  ASSERT_GE(east, 0);
  ASSERT_GE(west, 0);
  // Driving east (+x), the right-hand side is −z.
  const RoadLane& e = net.lanes()[size_t(east)];
  ExpectNear(e.points.front(), {5, 0, -3});
  ExpectNear(e.points.back(), {45, 0, -3});
  EXPECT_NEAR(e.length, 40, 1e-3);
  EXPECT_EQ(e.name, "W>M");
  ExpectNear(net.lanes()[size_t(west)].points.front(), {45, 0, 3});
  // A one-way road's single lane runs down its middle, at its own limit.
  int north = net.FindLane(net.FindJunction("M"), net.FindJunction("N"));
  EXPECT_EQ(net.FindLane(net.FindJunction("N"), net.FindJunction("M")), -1);
  ExpectNear(net.lanes()[size_t(north)].points.front(), {50, 0, 5});
  EXPECT_EQ(net.lanes()[size_t(north)].speedLimit, 8);
  EXPECT_EQ(e.speedLimit, 10);
  EXPECT_EQ(net.junctions()[size_t(net.FindJunction("M"))].incoming.size(), 1u);
  EXPECT_EQ(net.junctions()[size_t(net.FindJunction("M"))].outgoing.size(), 2u);
  float off = 0;
  EXPECT_EQ(net.NearestLane({30, 0, -2}, &off), east);
  EXPECT_NEAR(off, 1, 1e-3);
}

TEST(RoadNetwork, ARouteTurnsThroughItsJunctionsOnACurve) {
  RoadNetwork net = RoadNetwork::Parse(kCorner, "corner.json");
  std::vector<Vector3> path = net.Route({"W", "M", "N"}, false);
  ExpectNear(path.front(), {5, 0, -3});
  ExpectNear(path.back(), {50, 0, 45});
  // The turn stays inside the junction and never steps further than its lanes' ends apart.
  for (size_t i = 1; i < path.size(); ++i) {
    EXPECT_LT(Vector3::Distance(path[i - 1], path[i]), 41);
    if (path[i].x > 45 && path[i].z < 5) {
      EXPECT_LT(Vector3::Distance(path[i], {50, 0, 0}), 8);
    }
  }
}

struct BadRoads {
  const char* text;
  const char* says;
};

class RoadNetworkErrors : public testing::TestWithParam<BadRoads> {};

TEST_P(RoadNetworkErrors, NameWhatIsWrongAndWhere) {
  try {
    RoadNetwork::Parse(GetParam().text, "bad.json");
    FAIL() << "no error";
  } catch (const RoadNetworkError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RoadNetworkErrors,
    testing::Values(BadRoads{"{ \"junctions\": [ ", "bad.json: "},
                    BadRoads{R"({ "roads": [] })", "bad.json: missing \"junctions\""},
                    BadRoads{
                        R"({ "junctions": [ { "name": "A", "position": [0, 0] } ], "roads": [] })",
                        "bad.json: junctions.0.position: expected [x, y, z]"},
                    BadRoads{R"({ "junctions": [ { "name": "A", "position": [0, 0, 0] } ],
                      "roads": [ { "from": "A", "to": "Q" } ] })",
                             "bad.json: roads.0.to: no junction named 'Q'"},
                    BadRoads{R"({ "junctions": [ { "name": "A", "position": [0, 0, 0] },
                                     { "name": "B", "position": [10, 0, 0] } ],
                      "roads": [ { "from": "A", "to": "B" } ] })",
                             "roads.0: shorter than two junction radii"},
                    BadRoads{R"({ "junctions": [ { "name": "A", "position": [0, 0, 0] },
                                     { "name": "A", "position": [90, 0, 0] } ], "roads": [] })",
                             "junctions.1.name: 'A' is named twice"}));

TEST(RoadNetwork, ARouteThatLeavesTheRoadsOrTurnsBackIsRefused) {
  RoadNetwork net = RoadNetwork::Parse(kCorner, "corner.json");
  EXPECT_THROW(net.Route({"W", "N"}, false), RoadNetworkError);
  EXPECT_THROW(net.Route({"W", "M", "W"}, false), RoadNetworkError);
  EXPECT_THROW(net.Route({"W", "X"}, false), RoadNetworkError);
  EXPECT_THROW(net.Route({"M", "N"}, true), RoadNetworkError);  // no way back down a one-way
}
