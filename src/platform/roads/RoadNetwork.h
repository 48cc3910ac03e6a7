// RoadNetwork.h — a city's roads as data: junctions, the roads between them, and the lanes
// those roads carry, each lane a directed polyline that ends short of its junctions. Read by
// whatever needs roads: traffic routes, AI drivers, the minimap, the data check.
//
// File format (data/roads/NAME.json, comments allowed):
//   { "laneOffset": 3.5,        // m from a road's centre line to each lane's (right-hand traffic)
//     "junctionRadius": 7,      // m: lanes stop this far from a junction's centre
//     "width": 14, "speedLimit": 12,   // what a road has unless it says otherwise
//     "junctions": [ { "name": "A1", "position": [x, y, z] }, ... ],
//     "roads": [ { "from": "A1", "to": "A2", "width": 14, "speedLimit": 12, "oneWay": false,
//                  "kind": "street", "laneOffset": 3.5,   // what kind of road; its own lanes
//                  "points": [[x, y, z], ...] }, ... ] }   // points: bends between the ends
// A two-way road gives a lane each way; a one-way road one lane, from `from` to `to`. A road's
// kind ("street" unless it says: "avenue", "ring", ...) tells the map and the levels what
// sort of road it is.
#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

struct RoadJunction {
  std::string name;
  Vector3 position;
  std::vector<int> incoming;  // lanes that end here
  std::vector<int> outgoing;  // lanes that start here
};

struct Road {
  int from = -1, to = -1;       // junctions
  std::vector<Vector3> centre;  // the centre line, junction to junction
  float width = 14;             // m, kerb to kerb
  float speedLimit = 12;        // m/s
  bool oneWay = false;
  std::string kind = "street";
  float laneOffset = 3.5f;  // m from the centre line to each lane's
};

struct RoadLane {
  std::string name;  // "FROM>TO"
  int road = -1;
  int from = -1, to = -1;       // junctions
  std::vector<Vector3> points;  // in driving order, from just after `from` to just before `to`
  float speedLimit = 12;
  float length = 0;  // m along the points
};

// Where a point lies along a lane: the lane's point nearest to it.
struct LanePoint {
  int lane = -1;
  Vector3 point;       // on the lane
  Vector3 direction;   // the lane's heading there, on the ground
  float along = 0;     // m from the lane's first point
  float distance = 0;  // m from the point asked about
};

// A drivable path between two points: lanes in driving order and the turns between them.
struct RoadPath {
  std::vector<Vector3> points;  // from the lane point nearest the start to that nearest the end
  std::vector<int> lanes;       // the lanes it drives, in order
  float length = 0;             // m along the points
  float startOffset = 0;        // m from the start to the path's first point
  float endOffset = 0;          // m from the end to the path's last point
};

// A road file that cannot be read: what and where.
class RoadNetworkError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class RoadNetwork {
public:
  // The network of data/roads/NAME.json, read on first use and kept for the process.
  static const RoadNetwork& Get(std::string_view name);
  static RoadNetwork Parse(std::string_view text, const std::string& file);
  static std::filesystem::path File(std::string_view name);

  const std::vector<RoadJunction>& junctions() const { return junctions_; }
  const std::vector<Road>& roads() const { return roads_; }
  const std::vector<RoadLane>& lanes() const { return lanes_; }
  float laneOffset() const { return laneOffset_; }
  float junctionRadius() const { return junctionRadius_; }

  int FindJunction(std::string_view name) const;  // -1: none
  int FindLane(int from, int to) const;           // the lane from one junction to the next; -1
  // The lane nearest to a point, and how far off it is.
  int NearestLane(Vector3 point, float* distance = nullptr) const;
  LanePoint Locate(Vector3 point) const;  // lane -1 on a network without lanes
  // Every lane that passes within `reach` of a point, with its point nearest to it.
  std::vector<LanePoint> LanesNear(Vector3 point, float reach) const;

  // The shortest drivable path from the lane nearest `from` to the point nearest `to` on its
  // road (either way along it), through junctions as the lanes allow: one-way roads one way,
  // no turning back onto the same road except at a dead end. A `heading` that points against
  // the nearest lane starts on the same road's other lane instead. Lanes in `closed` (a flood
  // across them, say) are never driven, not even the nearest. Empty when no lane leads there.
  std::optional<RoadPath> ShortestPath(Vector3 from, Vector3 to, Vector3 heading = {},
                                       const std::vector<int>& closed = {}) const;

  // The path through junctions named in order, lane after lane, turning through each
  // junction on a smooth curve; `loop` joins the last back to the first. Throws
  // RoadNetworkError naming a junction that is unknown or not joined to the one before.
  std::vector<Vector3> Route(const std::vector<std::string>& junctionNames, bool loop) const;
  // The curve through a junction from the end of lane `in` to the start of lane `out`.
  std::vector<Vector3> Turn(int in, int out) const;

private:
  void AddLane(int road, bool reverse);
  LanePoint LocateOn(int lane, Vector3 point) const;
  float TurnLength(int in, int out) const;
  std::vector<int> TurnsFrom(int lane) const;  // the lanes a driver may turn into at its end

  std::vector<RoadJunction> junctions_;
  std::vector<Road> roads_;
  std::vector<RoadLane> lanes_;
  float laneOffset_ = 3.5f;
  float junctionRadius_ = 7;
};
