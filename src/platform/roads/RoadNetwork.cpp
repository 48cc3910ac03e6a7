/*
 * Loads road networks from JSON and answers where a point lies on them and how to drive between
 * points. Parsing reads junctions before roads, which refer to them by name, then makes one or two
 * directed lanes of each road, shifted off its centre line and cut short at both junctions. Curved
 * turns bridge the gaps left by the cuts, and both routes and shortest paths join lanes through
 * them. Junctions, roads and lanes refer to each other by index, so their order must not change
 * once they are added.
 */
#include "platform/roads/RoadNetwork.h"

#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <queue>
#include <sstream>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Value.h"

namespace {
constexpr int kTurnSamples = 6;  // points on a turn's curve, its ends excluded

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

// The right-hand side of a heading on the ground.
Vector3 RightOf(Vector3 heading) {
  // Heading +z gives +x. The slope is dropped first, so a lane on a hill is shifted level.
  return Vector3::Cross(Vector3::up(), Flat(heading)).normalized();
}

float LengthOf(const std::vector<Vector3>& points) {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i - 1], points[i]);
  return length;
}

// The lane's points from `begin` to `end` metres along it, both ends included.
std::vector<Vector3> Slice(const std::vector<Vector3>& line, float begin, float end) {
  std::vector<Vector3> out;
  float at = 0;
  for (size_t i = 1; i < line.size(); ++i) {
    float span = Vector3::Distance(line[i - 1], line[i]);
    float next = at + span;
    // `at` is the distance along the line to the segment's first point. With points at 0, 10 and
    // 25 m, a slice from 4 to 12 gives the points at 4, 10 and 12. A repeated point makes a
    // segment of length 0, which must not be divided by.
    if (out.empty() && begin <= next)
      out.push_back(Vector3::Lerp(line[i - 1], line[i], span > 0 ? (begin - at) / span : 0));
    if (!out.empty() && end <= next) {
      out.push_back(Vector3::Lerp(line[i - 1], line[i], span > 0 ? (end - at) / span : 0));
      return out;
    }
    if (!out.empty()) out.push_back(line[i]);
    at = next;
  }
  // Reached without a point when `begin` lies past the end, through rounding for one. The last
  // point then stands for the slice, so the result is not empty; the line itself must have a
  // point.
  if (out.empty()) out.push_back(line.back());
  return out;
}

// A polyline's points moved sideways by `offset` (positive to the right), each by the mean of
// its two segments' sides, so that bends keep the lane parallel.
std::vector<Vector3> Offset(const std::vector<Vector3>& line, float offset) {
  std::vector<Vector3> out;
  const size_t n = line.size();
  for (size_t i = 0; i < n; ++i) {
    // An end point has one neighbour; the missing side counts as zero, so the sum is the side of
    // its single segment.
    Vector3 before = i > 0 ? RightOf(line[i] - line[i - 1]) : Vector3{};
    Vector3 after = i + 1 < n ? RightOf(line[i + 1] - line[i]) : Vector3{};
    Vector3 side = (before + after).normalized();
    // At a bend the point must move further than `offset` for both segments to keep their
    // distance. A right-angle bend has a cosine of 0.707, so 2 m becomes 2.83 m. The floor of 0.5
    // holds the move to twice the offset at sharper bends.
    float cos = i > 0 && i + 1 < n ? std::max(Vector3::Dot(side, after), 0.5f) : 1.0f;
    out.push_back(line[i] + side * (offset / cos));
  }
  return out;
}

// Cuts `length` metres off the start of a polyline.
std::vector<Vector3> TrimStart(const std::vector<Vector3>& line, float length) {
  std::vector<Vector3> out;
  for (size_t i = 1; i < line.size(); ++i) {
    float span = Vector3::Distance(line[i - 1], line[i]);
    // Whole segments are dropped and what is left to cut shrinks with them: 5 m off segments of 3
    // and 10 m drops the first, then starts 2 m into the second. Past this test the span is above
    // `length`, so the division below cannot be by zero.
    if (span <= length) {
      length -= span;
      continue;
    }
    out.push_back(Vector3::Lerp(line[i - 1], line[i], length / span));
    out.insert(out.end(), line.begin() + long(i), line.end());
    return out;
  }
  // The cut took the whole line, and its last point is kept.
  return {line.back()};
}

std::vector<Vector3> TrimEnd(std::vector<Vector3> line, float length) {
  // Turned round, cut at the start and turned back, on the copy the parameter holds, so the
  // caller's line is untouched.
  std::reverse(line.begin(), line.end());
  line = TrimStart(line, length);
  std::reverse(line.begin(), line.end());
  return line;
}

// Reading the file: each accessor names where a bad value sits.
const Value& Member(const Value& object, std::string_view key, const std::string& where) {
  // A value that is no object is reported as missing the key, so callers need not test for that
  // first.
  const Value* v = object.isObject() ? object.Find(key) : nullptr;
  if (!v) throw RoadNetworkError(where + ": missing \"" + std::string(key) + "\"");
  return *v;
}

float NumberOr(const Value& object, std::string_view key, float fallback,
               const std::string& where) {
  // An absent key takes the fallback, but one of the wrong kind throws. `object` must already be
  // known to be an object: Parse tests the document itself, and looking up "from" tests each road.
  const Value* v = object.Find(key);
  if (!v) return fallback;
  if (!v->isNumber())
    throw RoadNetworkError(where + "." + std::string(key) + ": expected a number, got " +
                           v->KindName());
  return float(v->asNumber());
}

Vector3 ReadPoint(const Value& v, const std::string& where) {
  if (!v.isArray() || v.items().size() != 3 ||
      !std::all_of(v.items().begin(), v.items().end(), [](const Value& n) { return n.isNumber(); }))
    throw RoadNetworkError(where + ": expected [x, y, z]");
  return {float(v.items()[0].asNumber()), float(v.items()[1].asNumber()),
          float(v.items()[2].asNumber())};
}

const std::vector<Value>& ListOf(const Value& object, std::string_view key,
                                 const std::string& where) {
  const Value& v = Member(object, key, where);
  if (!v.isArray())
    throw RoadNetworkError(where + "." + std::string(key) + ": expected a list, got " +
                           v.KindName());
  return v.items();
}
}  // namespace

std::filesystem::path RoadNetwork::File(std::string_view name) {
  return Runtime::Get().dataDir() / "roads" / (std::string(name) + ".json");
}

const RoadNetwork& RoadNetwork::Get(std::string_view name) {
  // Networks stay here until the program ends, so the references handed out remain good. The
  // transparent comparison lets a string_view be looked up without building a string.
  static std::map<std::string, std::unique_ptr<RoadNetwork>, std::less<>> loaded;
  if (auto it = loaded.find(name); it != loaded.end()) return *it->second;
  // The name becomes part of a file path, so it is tested before the path is built. A name found
  // above has passed this already.
  if (!Runtime::IsPlainName(name))
    throw RoadNetworkError("road network '" + std::string(name) + "': not a plain name");
  std::filesystem::path file = File(name);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RoadNetworkError(file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  // If parsing throws, nothing has been stored, and the next call reads the file again.
  auto network = std::make_unique<RoadNetwork>(Parse(text.str(), file.string()));
  return *loaded.emplace(std::string(name), std::move(network)).first->second;
}

RoadNetwork RoadNetwork::Parse(std::string_view text, const std::string& file) {
  Value doc;
  try {
    doc = Value::Parse(text);
  } catch (const std::runtime_error& e) {
    // Rethrown as the network's own error, with the file's name in front, so that callers have one
    // type to catch.
    throw RoadNetworkError(file + ": " + e.what());
  }
  if (!doc.isObject()) throw RoadNetworkError(file + ": expected an object");
  RoadNetwork net;
  // These come before the roads, which use both: the offset as their fallback and the radius to
  // check and cut their lanes.
  net.laneOffset_ = NumberOr(doc, "laneOffset", net.laneOffset_, file);
  net.junctionRadius_ = NumberOr(doc, "junctionRadius", net.junctionRadius_, file);
  // Defaults go in three steps: the value in Road, then the file's own, then the road's. A file
  // that sets "width" changes each road that gives none.
  const float width = NumberOr(doc, "width", Road{}.width, file);
  const float speedLimit = NumberOr(doc, "speedLimit", Road{}.speedLimit, file);
  const auto& junctions = ListOf(doc, "junctions", file);
  for (size_t i = 0; i < junctions.size(); ++i) {
    std::string where = file + ": junctions." + std::to_string(i);
    const Value& name = Member(junctions[i], "name", where);
    if (!name.isString() || name.asString().empty())
      throw RoadNetworkError(where + ".name: expected a name");
    // Roads and routes find junctions by name, and a second one of the same name could not be
    // reached.
    if (net.FindJunction(name.asString()) >= 0)
      throw RoadNetworkError(where + ".name: '" + name.asString() + "' is named twice");
    net.junctions_.push_back(
        {name.asString(),
         ReadPoint(Member(junctions[i], "position", where), where + ".position"),
         {},
         {}});
  }
  const auto& roads = ListOf(doc, "roads", file);
  for (size_t i = 0; i < roads.size(); ++i) {
    std::string where = file + ": roads." + std::to_string(i);
    auto end = [&](std::string_view key) {
      const Value& v = Member(roads[i], key, where);
      // A value that is no string goes the same way as an unknown name, to one error that shows
      // what was found.
      int j = v.isString() ? net.FindJunction(v.asString()) : -1;
      if (j < 0)
        throw RoadNetworkError(where + "." + std::string(key) + ": no junction named " +
                               (v.isString() ? "'" + v.asString() + "'" : v.KindName()));
      return j;
    };
    Road road;
    road.from = end("from");
    road.to = end("to");
    if (road.from == road.to) throw RoadNetworkError(where + ": a road joins two junctions");
    // Both directions are tested, as a one-way road has a lane in just one of them. Two junctions
    // thus share at most one road, which lets FindLane answer with a single lane.
    if (net.FindLane(road.from, road.to) >= 0 || net.FindLane(road.to, road.from) >= 0)
      throw RoadNetworkError(where + ": those junctions are joined already");
    road.width = NumberOr(roads[i], "width", width, where);
    road.speedLimit = NumberOr(roads[i], "speedLimit", speedLimit, where);
    road.laneOffset = NumberOr(roads[i], "laneOffset", net.laneOffset_, where);
    if (const Value* kind = roads[i].Find("kind")) {
      if (!kind->isString() || kind->asString().empty())
        throw RoadNetworkError(where + ".kind: expected a name");
      road.kind = kind->asString();
    }
    if (const Value* oneWay = roads[i].Find("oneWay")) {
      if (!oneWay->isBool()) throw RoadNetworkError(where + ".oneWay: expected true or false");
      road.oneWay = oneWay->asBool();
    }
    road.centre.push_back(net.junctions_[size_t(road.from)].position);
    if (const Value* bends = roads[i].Find("points")) {
      if (!bends->isArray()) throw RoadNetworkError(where + ".points: expected a list");
      for (size_t k = 0; k < bends->items().size(); ++k)
        road.centre.push_back(ReadPoint(bends->items()[k], where + ".points." + std::to_string(k)));
    }
    road.centre.push_back(net.junctions_[size_t(road.to)].position);
    // Each end loses one radius, so with a radius of 6 m a road of 12 m would have no lane left.
    if (LengthOf(road.centre) <= 2 * net.junctionRadius_)
      throw RoadNetworkError(where + ": shorter than two junction radii");
    // Stored before its lanes are made, because AddLane reads it from the list. `road` has been
    // moved from by then, hence the look at the stored one for `oneWay`.
    net.roads_.push_back(std::move(road));
    net.AddLane(int(net.roads_.size()) - 1, false);
    if (!net.roads_.back().oneWay) net.AddLane(int(net.roads_.size()) - 1, true);
  }
  return net;
}

void RoadNetwork::AddLane(int roadIndex, bool reverse) {
  const Road& road = roads_[size_t(roadIndex)];
  std::vector<Vector3> centre = road.centre;
  // Reversed before the shift: the right-hand side is then the other side of the road, so the two
  // lanes lie apart with one offset for both.
  if (reverse) std::reverse(centre.begin(), centre.end());
  RoadLane lane;
  lane.road = roadIndex;
  lane.from = reverse ? road.to : road.from;
  lane.to = reverse ? road.from : road.to;
  lane.name = junctions_[size_t(lane.from)].name + ">" + junctions_[size_t(lane.to)].name;
  // A one-way lane runs down the middle. The shift comes before the cuts, so these are measured
  // along the lane itself rather than the centre line.
  lane.points =
      TrimEnd(TrimStart(Offset(centre, road.oneWay ? 0 : road.laneOffset), junctionRadius_),
              junctionRadius_);
  lane.speedLimit = road.speedLimit;
  lane.length = LengthOf(lane.points);
  // The place the lane is about to take. Both junctions record it, and the turns and searches
  // follow these lists.
  int index = int(lanes_.size());
  junctions_[size_t(lane.from)].outgoing.push_back(index);
  junctions_[size_t(lane.to)].incoming.push_back(index);
  lanes_.push_back(std::move(lane));
}

int RoadNetwork::FindJunction(std::string_view name) const {
  for (size_t i = 0; i < junctions_.size(); ++i)
    if (junctions_[i].name == name) return int(i);
  return -1;
}

int RoadNetwork::FindLane(int from, int to) const {
  // The range test lets a caller pass on the -1 of a failed FindJunction. A bad `to` needs no
  // test, as it matches no lane.
  if (from < 0 || size_t(from) >= junctions_.size()) return -1;
  for (int lane : junctions_[size_t(from)].outgoing)
    if (lanes_[size_t(lane)].to == to) return lane;
  return -1;
}

int RoadNetwork::NearestLane(Vector3 point, float* distance) const {
  LanePoint nearest = Locate(point);
  if (distance) *distance = nearest.distance;
  return nearest.lane;
}

LanePoint RoadNetwork::Locate(Vector3 point) const {
  LanePoint best;
  for (size_t i = 0; i < lanes_.size(); ++i) {
    LanePoint on = LocateOn(int(i), point);
    // The first lane is taken whatever its distance. After that a tie keeps the earlier lane, so
    // the answer does not depend on chance.
    if (best.lane < 0 || on.distance < best.distance) best = on;
  }
  return best;
}

std::vector<LanePoint> RoadNetwork::LanesNear(Vector3 point, float reach) const {
  std::vector<LanePoint> near;
  // In the order of the lanes, not of distance. A lane exactly `reach` away is left out.
  for (size_t i = 0; i < lanes_.size(); ++i)
    if (LanePoint on = LocateOn(int(i), point); on.distance < reach) near.push_back(on);
  return near;
}

LanePoint RoadNetwork::LocateOn(int lane, Vector3 point) const {
  LanePoint best;
  best.lane = lane;
  const auto& p = lanes_[size_t(lane)].points;
  float at = 0;
  bool first = true;
  for (size_t k = 1; k < p.size(); ++k) {
    Vector3 ab = p[k] - p[k - 1];
    float len = ab.magnitude();
    // How far along the segment the nearest point lies, as a share: 3 m along a 10 m segment is 30
    // / 100 = 0.3. The clamp keeps it between the ends, and a segment of almost no length uses its
    // first point instead of dividing by nearly zero.
    float t =
        len > 1e-6f ? std::clamp(Vector3::Dot(point - p[k - 1], ab) / (len * len), 0.0f, 1.0f) : 0;
    Vector3 on = p[k - 1] + ab * t;
    float d = Vector3::Distance(point, on);
    if (first || d < best.distance) {
      first = false;
      best.point = on;
      best.direction = Flat(ab).normalized();
      // Metres from the lane's start, the measure that Slice and the path search work in.
      best.along = at + len * t;
      best.distance = d;
    }
    at += len;
  }
  return best;
}

float RoadNetwork::TurnLength(int in, int out) const {
  // Turn leaves out both end points, so they are put back here to measure the whole gap between
  // the lanes.
  std::vector<Vector3> curve{lanes_[size_t(in)].points.back()};
  auto turn = Turn(in, out);
  curve.insert(curve.end(), turn.begin(), turn.end());
  curve.push_back(lanes_[size_t(out)].points.front());
  return LengthOf(curve);
}

std::vector<int> RoadNetwork::TurnsFrom(int lane) const {
  const RoadLane& in = lanes_[size_t(lane)];
  std::vector<int> ahead, back;
  for (int out : junctions_[size_t(in.to)].outgoing)
    (lanes_[size_t(out)].road == in.road ? back : ahead).push_back(out);
  // Going back along the same road is offered when nothing else leaves the junction, as at a dead
  // end.
  return ahead.empty() ? back : ahead;
}

std::optional<RoadPath> RoadNetwork::ShortestPath(Vector3 from, Vector3 to, Vector3 heading,
                                                  const std::vector<int>& closed) const {
  auto drivable = [&](int lane) {
    return std::find(closed.begin(), closed.end(), lane) == closed.end();
  };
  // A driver on a closed lane (in a junction, say, where the lane ahead is flooded) takes the
  // nearest one open to it.
  LanePoint start;
  for (size_t i = 0; i < lanes_.size(); ++i)
    if (drivable(int(i)))
      if (LanePoint on = LocateOn(int(i), from); start.lane < 0 || on.distance < start.distance)
        start = on;
  // Closed lanes count here, so the goal stays on the road nearest to it. If that road is wholly
  // closed, `ends` below is empty and there is no path, rather than one to some other road.
  LanePoint nearEnd = Locate(to);
  if (start.lane < 0) return std::nullopt;
  // A driver facing against the lane is moved to the road's other lane, if it is open. On a
  // one-way road the start stays as it is, and so it does for a zero heading, whose product is 0.
  if (Vector3::Dot(Flat(heading), start.direction) < 0) {
    for (size_t i = 0; i < lanes_.size(); ++i)
      if (lanes_[i].road == lanes_[size_t(start.lane)].road && int(i) != start.lane &&
          drivable(int(i))) {
        start = LocateOn(int(i), from);
        break;
      }
  }
  // The goal may be reached on either lane of its road, so each open one is a possible end.
  std::vector<LanePoint> ends;
  for (size_t i = 0; i < lanes_.size(); ++i)
    if (lanes_[i].road == lanes_[size_t(nearEnd.lane)].road && drivable(int(i)))
      ends.push_back(LocateOn(int(i), to));

  // A* over lanes: a lane's cost is the way to its first point; the straight line to the
  // nearest end never overestimates what is left.
  constexpr int kFromStart = -2;
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> cost(lanes_.size(), inf);
  // -1 marks a lane not reached, kFromStart one entered straight from the start lane. Walking back
  // along these gives the path.
  std::vector<int> previous(lanes_.size(), -1);
  auto remaining = [&](int lane) {
    float h = inf;
    for (const LanePoint& e : ends)
      h = std::min(h, Vector3::Distance(lanes_[size_t(lane)].points.front(), e.point));
    return h;
  };
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  float best = inf;
  int bestLane = -1;
  // The goal may lie ahead on the start lane itself. If it lies behind, this finds nothing, and
  // the driver has to come round to it.
  for (const LanePoint& e : ends)
    if (e.lane == start.lane && e.along >= start.along && e.along - start.along < best) {
      best = e.along - start.along;
      bestLane = kFromStart;
    }
  // Starting 30 m along a 100 m lane leaves 70 m; a 12 m turn then makes the next lane's cost 82.
  const float leaveStart = lanes_[size_t(start.lane)].length - start.along;
  // The start lane keeps its infinite cost, so the search can enter it again from its beginning,
  // as it must when the goal lies behind the driver.
  for (int out : TurnsFrom(start.lane)) {
    if (!drivable(out)) continue;
    float c = leaveStart + TurnLength(start.lane, out);
    if (c < cost[size_t(out)]) {
      cost[size_t(out)] = c;
      previous[size_t(out)] = kFromStart;
      open.emplace(c + remaining(out), out);
    }
  }
  while (!open.empty()) {
    auto [f, lane] = open.top();
    open.pop();
    // The queue gives the lowest estimate first, so nothing left in it can beat the best end
    // found. With no ends, both sides are infinite and the search stops here.
    if (f >= best) break;
    // The queue cannot lower an entry in place, so a cheaper way to a lane is added as a second
    // one. The older entry's estimate is then above the lane's present cost and is skipped.
    if (f > cost[size_t(lane)] + remaining(lane)) continue;  // a stale entry
    for (const LanePoint& e : ends)
      if (e.lane == lane && cost[size_t(lane)] + e.along < best) {
        best = cost[size_t(lane)] + e.along;
        bestLane = lane;
      }
    for (int out : TurnsFrom(lane)) {
      if (!drivable(out)) continue;
      // The cost to a lane's first point, so the lane before it counts in full, along with the
      // turn.
      float c = cost[size_t(lane)] + lanes_[size_t(lane)].length + TurnLength(lane, out);
      if (c < cost[size_t(out)]) {
        cost[size_t(out)] = c;
        previous[size_t(out)] = lane;
        open.emplace(c + remaining(out), out);
      }
    }
  }
  if (bestLane == -1) return std::nullopt;

  RoadPath path;
  // `ends` cannot be empty here, since `bestLane` was set from one of its entries. The loop picks
  // the entry on the lane the path finishes on.
  LanePoint end = ends.front();
  for (const LanePoint& e : ends)
    if (e.lane == (bestLane == kFromStart ? start.lane : bestLane)) end = e;
  if (bestLane == kFromStart) {
    path.lanes = {start.lane};
    path.points = Slice(lanes_[size_t(start.lane)].points, start.along, end.along);
  } else {
    // Collected from the last lane back to the start, then reversed. The start lane is added by
    // hand, as it is marked by kFromStart and not by its index.
    for (int lane = bestLane; lane != kFromStart; lane = previous[size_t(lane)])
      path.lanes.push_back(lane);
    path.lanes.push_back(start.lane);
    std::reverse(path.lanes.begin(), path.lanes.end());
    const auto& first = lanes_[size_t(start.lane)];
    path.points = Slice(first.points, start.along, first.length);
    for (size_t i = 1; i < path.lanes.size(); ++i) {
      auto turn = Turn(path.lanes[i - 1], path.lanes[i]);
      path.points.insert(path.points.end(), turn.begin(), turn.end());
      const auto& lane = lanes_[size_t(path.lanes[i])];
      // Lanes on the way are taken whole; the last is cut where the goal lies.
      auto part = Slice(lane.points, 0, i + 1 < path.lanes.size() ? lane.length : end.along);
      path.points.insert(path.points.end(), part.begin(), part.end());
    }
  }
  path.length = LengthOf(path.points);
  // How far the given points lie from the path's two ends, which are on lanes.
  path.startOffset = start.distance;
  path.endOffset = end.distance;
  return path;
}

std::vector<Vector3> RoadNetwork::Turn(int in, int out) const {
  const RoadLane& a = lanes_[size_t(in)];
  const RoadLane& b = lanes_[size_t(out)];
  Vector3 start = a.points.back(), end = b.points.front();
  // The last segment of one lane and the first of the next give the headings, so both lanes need
  // two points or more.
  Vector3 enter = Flat(a.points.back() - a.points[a.points.size() - 2]).normalized();
  Vector3 leave = Flat(b.points[1] - b.points.front()).normalized();
  // The corner where the two lanes' lines would meet pulls the curve round.
  Vector3 control = (start + end) * 0.5f;
  // Near 0 the headings are parallel and their lines do not meet. The control point then stays
  // halfway, which makes the curve a straight line.
  float cross = enter.x * leave.z - enter.z * leave.x;
  if (std::abs(cross) > 1e-3f) {
    Vector3 d = end - start;
    // Solves for the distance from `start` to where the lines cross. In (x, z), entering at (0, 0)
    // along +z and leaving at (5, 5) along +x gives t = -5 / -1 = 5, so the control point is (0,
    // 5).
    float t = (d.x * leave.z - d.z * leave.x) / cross;
    control = start + enter * t;
  }
  std::vector<Vector3> curve;
  for (int k = 1; k <= kTurnSamples; ++k) {
    // With six samples t runs from 1/7 to 6/7. The ends are left out because the lanes already
    // hold them, and a path would otherwise repeat points.
    float t = float(k) / float(kTurnSamples + 1);
    curve.push_back(start * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + end * (t * t));
  }
  return curve;
}

std::vector<Vector3> RoadNetwork::Route(const std::vector<std::string>& names, bool loop) const {
  std::vector<int> stops;
  for (const std::string& name : names) {
    int j = FindJunction(name);
    if (j < 0) throw RoadNetworkError("no junction named '" + name + "'");
    stops.push_back(j);
  }
  if (stops.size() < 2) throw RoadNetworkError("a route needs two junctions or more");
  // Naming the first stop again makes the closing leg one more pair for the loop below.
  if (loop) stops.push_back(stops.front());
  std::vector<int> lanes;
  for (size_t i = 1; i < stops.size(); ++i) {
    // Each pair of stops must be joined directly by a lane; no way round is looked for.
    int lane = FindLane(stops[i - 1], stops[i]);
    if (lane < 0)
      throw RoadNetworkError("no lane from '" + junctions_[size_t(stops[i - 1])].name + "' to '" +
                             junctions_[size_t(stops[i])].name + "'");
    // Two legs in a row on one road mean a turn on the spot, as in A, B, A.
    if (!lanes.empty() && lanes_[size_t(lanes.back())].road == lanes_[size_t(lane)].road)
      throw RoadNetworkError("the route turns back at '" + junctions_[size_t(stops[i - 1])].name +
                             "'");
    lanes.push_back(lane);
  }
  // The same test where the loop closes, which the pairs above do not cover: A, B, C, D, B ends
  // with B to A and starts again with A to B.
  if (loop && lanes.size() > 1 &&
      lanes_[size_t(lanes.back())].road == lanes_[size_t(lanes[0])].road)
    throw RoadNetworkError("the route turns back at '" + names.front() + "'");
  std::vector<Vector3> path;
  for (size_t i = 0; i < lanes.size(); ++i) {
    const auto& points = lanes_[size_t(lanes[i])].points;
    path.insert(path.end(), points.begin(), points.end());
    // An open route has no turn after its last lane. In a loop the remainder leads from the last
    // lane to the first, and the path stops just short of its own first point, without repeating
    // it.
    if (i + 1 < lanes.size() || loop) {
      auto turn = Turn(lanes[i], lanes[(i + 1) % lanes.size()]);
      path.insert(path.end(), turn.begin(), turn.end());
    }
  }
  return path;
}
