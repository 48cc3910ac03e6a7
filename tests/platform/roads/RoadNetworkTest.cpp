/*
 * Parses small road maps from JSON text and checks the lanes, routes and shortest paths built from
 * them. Two maps serve most tests: a corner of three junctions for lane geometry and fixed routes,
 * and a block with a one-way side, a dead end and a detached road for path finding. A map is
 * parsed afresh in each test, junction names are turned into indices, and those into lane indices,
 * before lanes are inspected. Expected lengths are worked out by hand from the lane offset and the
 * junction radius, so changing either in a map changes the numbers below.
 */
#include <gtest/gtest.h>

#include "platform/roads/RoadNetwork.h"

namespace {
// Three junctions in an L: west to east, then north.
const char* kCorner = R"({ "laneOffset": 3, "junctionRadius": 5, "speedLimit": 10,
  "junctions": [ { "name": "W", "position": [0, 0, 0] }, { "name": "M", "position": [50, 0, 0] },
                 { "name": "N", "position": [50, 0, 50] } ],
  "roads": [ { "from": "W", "to": "M" }, { "from": "M", "to": "N", "oneWay": true, "speedLimit": 8 } ] })";

// Compares to within a millimetre, since lane ends come from float arithmetic.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}
}  // namespace

TEST(RoadNetwork, TwoWayRoadsCarryALaneEachWayOnTheRightShortOfTheJunctions) {
  RoadNetwork net = RoadNetwork::Parse(kCorner, "corner.json");
  // Two lanes for the two-way road W-M and one for the one-way road M-N.
  ASSERT_EQ(net.lanes().size(), 3u);
  int east = net.FindLane(net.FindJunction("W"), net.FindJunction("M"));
  int west = net.FindLane(net.FindJunction("M"), net.FindJunction("W"));
  // FindLane gives -1 for no lane, which would be a huge index once cast to size_t below, so the
  // test stops here instead.
  ASSERT_GE(east, 0);
  ASSERT_GE(west, 0);
  // Driving east (+x), the right-hand side is −z.
  const RoadLane& e = net.lanes()[size_t(east)];
  // The road runs from x = 0 to x = 50. The junction radius of 5 cuts both ends, leaving 5 to 45,
  // a length of 40, and the lane offset of 3 moves it to z = -3.
  ExpectNear(e.points.front(), {5, 0, -3});
  ExpectNear(e.points.back(), {45, 0, -3});
  EXPECT_NEAR(e.length, 40, 1e-3);
  EXPECT_EQ(e.name, "W>M");
  // The way back starts at M's end, x = 45, and its right-hand side is +z.
  ExpectNear(net.lanes()[size_t(west)].points.front(), {45, 0, 3});
  // A one-way road's single lane runs down its middle, at its own limit.
  int north = net.FindLane(net.FindJunction("M"), net.FindJunction("N"));
  EXPECT_EQ(net.FindLane(net.FindJunction("N"), net.FindJunction("M")), -1);
  ExpectNear(net.lanes()[size_t(north)].points.front(), {50, 0, 5});
  // The road's own limit of 8 replaces the file's 10, which the other road keeps.
  EXPECT_EQ(net.lanes()[size_t(north)].speedLimit, 8);
  EXPECT_EQ(e.speedLimit, 10);
  // M is entered by W>M alone, but left by both M>W and M>N.
  EXPECT_EQ(net.junctions()[size_t(net.FindJunction("M"))].incoming.size(), 1u);
  EXPECT_EQ(net.junctions()[size_t(net.FindJunction("M"))].outgoing.size(), 2u);
  float off = 0;
  // The point at z = -2 is 1 m from the eastbound lane at z = -3 and 5 m from the westbound one at
  // z = 3.
  EXPECT_EQ(net.NearestLane({30, 0, -2}, &off), east);
  EXPECT_NEAR(off, 1, 1e-3);
}

TEST(RoadNetwork, ARoadMayHaveItsOwnKindAndLaneOffset) {
  RoadNetwork net = RoadNetwork::Parse(R"({ "laneOffset": 3, "junctionRadius": 5,
    "junctions": [ { "name": "W", "position": [0, 0, 0] }, { "name": "E", "position": [50, 0, 0] },
                   { "name": "N", "position": [0, 0, 50] } ],
    "roads": [ { "from": "W", "to": "E", "kind": "avenue", "laneOffset": 5 },
               { "from": "W", "to": "N" } ] })",
                                       "kinds.json");
  EXPECT_EQ(net.roads()[0].kind, "avenue");
  EXPECT_EQ(net.roads()[1].kind, "street");
  // The avenue's own offset of 5 replaces the file's 3. The second road heads north, where the
  // right-hand side is +x, so the file's offset shows as x = 3.
  ExpectNear(net.lanes()[size_t(net.FindLane(0, 1))].points.front(), {5, 0, -5});
  ExpectNear(net.lanes()[size_t(net.FindLane(0, 2))].points.front(), {3, 0, 5});
}

TEST(RoadNetwork, ARouteTurnsThroughItsJunctionsOnACurve) {
  RoadNetwork net = RoadNetwork::Parse(kCorner, "corner.json");
  std::vector<Vector3> path = net.Route({"W", "M", "N"}, false);
  // The route starts where W>M starts and ends where M>N ends, 5 m short of N at z = 45.
  ExpectNear(path.front(), {5, 0, -3});
  ExpectNear(path.back(), {50, 0, 45});
  // The turn stays inside the junction and never steps further than its lanes' ends apart.
  for (size_t i = 1; i < path.size(); ++i) {
    // A straight lane may be just its two ends, here 40 m apart, so 41 leaves a little room.
    EXPECT_LT(Vector3::Distance(path[i - 1], path[i]), 41);
    // Picks out the points of the turn at M. The lane end at (45, 0, -3) is about 5.8 m from M, so
    // a curve that stays within 8 m does not swing wide.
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
    // Reached when Parse throws nothing; without it a text wrongly accepted would pass the test.
    FAIL() << "no error";
  } catch (const RoadNetworkError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
  }
}

// Messages give the file name, then the path to the faulty entry with its array index, as in
// roads.0.to. The last two cases put their junctions 90 m apart, so the distance between them is
// not what is refused.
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
                             "junctions.1.name: 'A' is named twice"},
                    BadRoads{R"({ "junctions": [ { "name": "A", "position": [0, 0, 0] },
                                     { "name": "B", "position": [90, 0, 0] } ],
                      "roads": [ { "from": "A", "to": "B", "kind": 2 } ] })",
                             "roads.0.kind: expected a name"}));

TEST(RoadNetwork, ARouteThatLeavesTheRoadsOrTurnsBackIsRefused) {
  RoadNetwork net = RoadNetwork::Parse(kCorner, "corner.json");
  EXPECT_THROW(net.Route({"W", "N"}, false), RoadNetworkError);
  // Both lanes exist here, W>M and M>W, so it is the turning back at M that is refused, not a
  // missing road.
  EXPECT_THROW(net.Route({"W", "M", "W"}, false), RoadNetworkError);
  EXPECT_THROW(net.Route({"W", "X"}, false), RoadNetworkError);
  // The second argument asks for a closed loop, which needs a way from the last junction back to
  // the first.
  EXPECT_THROW(net.Route({"M", "N"}, true), RoadNetworkError);  // no way back down a one-way
}

namespace {
// A block of four junctions, 100 m a side, whose south side runs one way, east; a dead end
// east of B; and a road of its own far away that nothing joins.
const char* kBlock = R"({ "laneOffset": 3.5, "junctionRadius": 7,
  "junctions": [ { "name": "A", "position": [0, 0, 0] }, { "name": "B", "position": [100, 0, 0] },
                 { "name": "C", "position": [100, 0, 100] }, { "name": "D", "position": [0, 0, 100] },
                 { "name": "F", "position": [300, 0, 0] },
                 { "name": "G", "position": [500, 0, 500] }, { "name": "H", "position": [600, 0, 500] } ],
  "roads": [ { "from": "A", "to": "B", "oneWay": true }, { "from": "B", "to": "C" },
             { "from": "C", "to": "D" }, { "from": "D", "to": "A" }, { "from": "B", "to": "F" },
             { "from": "G", "to": "H" } ] })";

// The four corners' turns, about quarter circles between lanes 7 and 10.5 m from the corner.
constexpr float kTurns = 14 + 16.5f + 16.5f + 14;

// One drive over the block. A heading of {} gives no direction of travel, leaving the position to
// pick the lane.
struct PathCase {
  const char* what;
  Vector3 from, heading, to;
  std::vector<const char*> lanes;  // empty: no path
  float length;                    // m, within 2 m
};
}  // namespace

class ShortestPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(ShortestPathTest, DrivesTheShortestLegalWay) {
  const PathCase& c = GetParam();
  RoadNetwork net = RoadNetwork::Parse(kBlock, "block.json");
  // ShortestPath takes the destination before the heading, the other way round from PathCase's
  // fields.
  auto path = net.ShortestPath(c.from, c.to, c.heading);
  if (c.lanes.empty()) {
    EXPECT_FALSE(path) << c.what;
    // The case's length means nothing without a path, and the checks below would read through an
    // empty result.
    return;
  }
  ASSERT_TRUE(path) << c.what;
  std::vector<std::string> names;
  for (int lane : path->lanes) names.push_back(net.lanes()[size_t(lane)].name);
  // The expected names become std::string first, so that text is compared and not pointers.
  EXPECT_EQ(names, std::vector<std::string>(c.lanes.begin(), c.lanes.end())) << c.what;
  // The 2 m of slack covers kTurns, which treats the turns as quarter circles.
  EXPECT_NEAR(path->length, c.length, 2) << c.what;
  float along = 0;
  for (size_t i = 1; i < path->points.size(); ++i) {
    float step = Vector3::Distance(path->points[i - 1], path->points[i]);
    EXPECT_LT(step, 187) << c.what << ": a jump at point " << i;  // the longest lane
    along += step;
  }
  // The reported length must match the points to a centimetre, far closer than the hand-made
  // figure above allows.
  EXPECT_NEAR(along, path->length, 1e-2) << c.what;
  // The path begins and ends on lanes, not at the points asked for; the offsets are the gaps
  // between them.
  EXPECT_NEAR(Vector3::Distance(path->points.front(), c.from), path->startOffset, 1e-3) << c.what;
  EXPECT_NEAR(Vector3::Distance(path->points.back(), c.to), path->endOffset, 1e-3) << c.what;
}

// Lanes of the block are 86 m long: 100 less a radius of 7 at both ends. The way round from x = 80
// to x = 20 is thus 13 m to x = 93, three lanes of 86, 13 m from x = 7 and 61 m of turns, 345 in
// all. At the dead end it is 43 m to x = 293, 7 m across to the other lane and 143 m back, 193 in
// all.
INSTANTIATE_TEST_SUITE_P(
    Block, ShortestPathTest,
    testing::Values(
        PathCase{"ahead on its own lane", {20, 0, 1}, {}, {80, 0, 0}, {"A>B"}, 60},
        // Straight back down the one-way road would be 60 m; the way round is legal.
        PathCase{"round the block against a one-way road",
                 {80, 0, 0},
                 {},
                 {20, 0, 0},
                 {"A>B", "B>C", "C>D", "D>A", "A>B"},
                 13 + 86 * 3 + 13 + kTurns},
        // Facing north on the east side, B lies behind: round three sides rather than a U-turn.
        PathCase{"the heading picks the lane",
                 {103.5f, 0, 50},
                 {0, 0, 1},
                 {20, 0, 0},
                 {"B>C", "C>D", "D>A", "A>B"},
                 43 + 86 * 2 + 13 + kTurns - 14},
        PathCase{"the heading picks the lane the other way",
                 {96.5f, 0, 50},
                 {0, 0, -1},
                 {96.5f, 0, 20},
                 {"C>B"},
                 30},
        // A U-turn at C would take 103 m; a driver goes round the block instead.
        PathCase{"no turning back where the road goes on",
                 {103.5f, 0, 50},
                 {0, 0, 1},
                 {96.5f, 0, 40},
                 {"B>C", "C>D", "D>A", "A>B", "B>C"},
                 43 + 86 * 3 + 33 + kTurns},
        PathCase{"turning back only at a dead end",
                 {250, 0, -3.5f},
                 {1, 0, 0},
                 {150, 0, 3.5f},
                 {"B>F", "F>B"},
                 43 + 143 + 7},
        PathCase{"a point off the roads reaches the nearest lane",
                 {20, 0, 1},
                 {},
                 {60, 0, -12},
                 {"A>B"},
                 40},
        PathCase{"to a road nothing joins", {20, 0, 0}, {}, {550, 0, 500}, {}, 0},
        PathCase{"from a road nothing joins", {550, 0, 503.5f}, {}, {20, 0, 0}, {}, 0}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::to_string(info.index); });

TEST(RoadNetwork, APathTellsHowFarItsEndsLieOffTheLanes) {
  RoadNetwork net = RoadNetwork::Parse(kBlock, "block.json");
  auto path = net.ShortestPath({20, 0, 2}, {60, 0, -12});
  ASSERT_TRUE(path);
  EXPECT_NEAR(path->startOffset, 2, 1e-3);
  EXPECT_NEAR(path->endOffset, 12, 1e-3);
  LanePoint on = net.Locate({50, 0, 102});
  // C>D heads west at z = 103.5, 1.5 m from the point, while D>C at z = 96.5 is 5.5 m away. The
  // lane starts at x = 93, so x = 50 lies 43 m along it.
  EXPECT_EQ(net.lanes()[size_t(on.lane)].name, "C>D");
  ExpectNear(on.direction, {-1, 0, 0});
  EXPECT_NEAR(on.along, 43, 1e-3);
}

TEST(RoadNetwork, AClosedLaneIsNeverDriven) {
  RoadNetwork net = RoadNetwork::Parse(kBlock, "block.json");
  // Round the block is the only way back along the one-way road; a flood on its west side
  // closes it.
  int west = net.FindLane(net.FindJunction("D"), net.FindJunction("A"));
  // Shows that the way exists while open, so the refusal on the next line can come from the closed
  // lane alone.
  ASSERT_TRUE(net.ShortestPath({80, 0, 0}, {20, 0, 0}));
  EXPECT_FALSE(net.ShortestPath({80, 0, 0}, {20, 0, 0}, {}, {west}));
  // The end's road has two lanes: a closed one leaves the other.
  int north = net.FindLane(net.FindJunction("B"), net.FindJunction("C"));
  // The goal lies midway between the two lanes, 3.5 m from both, but B>C is the one that A>B leads
  // into.
  auto path = net.ShortestPath({20, 0, 0}, {100, 0, 50}, {}, {});
  ASSERT_TRUE(path);
  EXPECT_EQ(path->lanes.back(), north);
  // C>B stays open yet cannot be reached: it is entered from D>C, which this one-way block offers
  // no way onto without turning back at a junction that is not a dead end.
  EXPECT_FALSE(net.ShortestPath({20, 0, 0}, {100, 0, 50}, {}, {north}));
  // Standing on a closed lane, the way starts on the nearest open one.
  auto around = net.ShortestPath({103.5f, 0, 50}, {96.5f, 0, 20}, {0, 0, 1}, {north});
  ASSERT_TRUE(around);
  // C>B runs south, against the heading given; with B>C closed, being nearest and open outweighs
  // the direction.
  EXPECT_EQ(net.lanes()[size_t(around->lanes.front())].name, "C>B");
}
