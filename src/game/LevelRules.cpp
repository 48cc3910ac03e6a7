/*
 * Checks every scene that holds a GameController against the road network and adds what it finds
 * to the shared problem list. A LevelCheck is made for each controller; it first gathers the
 * scene's fixed solid colliders, which the target and pavement tests then search. Its run goes
 * from spawns to level records, free-ride tasks, description screens and mission cards. Spawn
 * lookups are shared by these steps, so a change to which spawn a record uses reaches nearly all
 * of them.
 */
#include "game/LevelRules.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "game/Autopilot.h"
#include "game/Floods.h"
#include "level/GameController.h"
#include "level/LevelManager.h"
#include "platform/physics/Collider.h"
#include "platform/roads/SpeedPlan.h"
#include "platform/runtime/Transform.h"
#include "presentation/DescriptionShow.h"
#include "presentation/PeopleStopScript.h"
#include "world/BustedSceneController.h"
#include "world/CoinScript.h"
#include "world/HelathBarS.h"
#include "world/LVLCompleteTrigger.h"
#include "world/PoliceCaught.h"

namespace {
constexpr int kSpawnRecord = 2;                       // modes 0 and 3 start at its spawn
constexpr int kFirstMission = 20, kLastMission = 21;  // their records
constexpr float kAboveRoad = 1.0f;  // m over the road where a target must be clear of solids

std::string At(Vector3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return text;
}

std::string Metres(float m) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f m", double(m));
  return text;
}

std::string Record(size_t r) {
  return "record " + std::to_string(r);
}

// Height is dropped so that a slope does not count as a turn when two directions are compared.
Vector3 Flat(Vector3 v) {
  return Vector3{v.x, 0, v.z}.normalized();
}

// The walk starts at the object's own transform, so an object counts as within itself.
bool Within(const GameObject& object, const GameObject& root) {
  for (const Transform* t = object.transform(); t; t = t->parent())
    if (t->gameObject() == &root) return true;
  return false;
}

// Whether a point in a shape's own space lies inside it.
bool InsideShape(ColliderShape shape, Vector3 local, Vector3 size, float radius, float height) {
  switch (shape) {
    case ColliderShape::Box:
      return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2 &&
             std::abs(local.z) <= size.z / 2;
    case ColliderShape::Sphere:
      return local.magnitude() <= radius;
    // The capsule stands along y, and the point is measured from the nearest spot on its inner
    // axis. With height 4 and radius 1 the axis runs from -1 to 1; the point (0.5, 1.8, 0) is
    // clamped to (0, 1, 0), lies about 0.94 away and is inside. A height under twice the radius
    // leaves a plain sphere.
    case ColliderShape::Capsule: {
      float reach = std::max(height / 2 - radius, 0.0f);
      Vector3 axis{0, std::clamp(local.y, -reach, reach), 0};
      return Vector3::Distance(local, axis) <= radius;
    }
    // Inside splits a compound into its parts before it calls here, so a compound nested as a part
    // never counts as holding the point.
    case ColliderShape::Compound:
      return false;
  }
  return false;
}

// The point is moved into the collider's own space and measured from its centre, so the shape
// tests need no rotation. Part centres are in turn measured from the collider's centre, and each
// part's offset is removed before its rotation is undone. One part holding the point is enough.
bool Inside(const Collider& c, Vector3 world) {
  Vector3 local = c.transform()->InverseTransformPoint(world) - c.center;
  if (c.shape() != ColliderShape::Compound)
    return InsideShape(c.shape(), local, c.size, c.radius, c.height);
  for (const ColliderPart& part : c.parts)
    if (InsideShape(part.shape, Quaternion::Inverse(part.rotation) * (local - part.center),
                    part.size, part.radius, part.height))
      return true;
  return false;
}

// One gameplay scene's levels, checked against the roads.
class LevelCheck {
public:
  // Triggers are left out because a car passes through them, and colliders with a rigidbody
  // because they can move. The arguments are kept as references, so they must outlive this object.
  LevelCheck(const BuiltScene& scene, const GameController& level, const RoadNetwork& roads,
             DataProblems& problems)
      : scene_(scene), level_(level), roads_(roads), problems_(problems) {
    scene.ForEachObject([&](GameObject& o) {
      for (Collider* c : o.GetComponents<Collider>())
        if (!c->isTrigger && !c->attachedRigidbody()) solids_.push_back(c);
    });
  }

  void Run(const SceneSet& scenes) {
    CheckSpawns();
    const auto& records = level_.levelDetail;
    for (size_t r = 0; r < records.size(); ++r) CheckRecord(r);
    CheckTasks();
    // Description screens are looked for in every built scene, since they need not share the
    // level's scene; mission cards are looked for only in the level's own.
    for (const BuiltScene& screen : scenes.built)
      for (const DescriptionShow* d : screen.All<DescriptionShow>()) CheckDescription(screen, *d);
    scene_.ForEachObject([&](GameObject& o) {
      for (LevelManager* cards : o.GetComponents<LevelManager>()) CheckCards(*cards);
    });
  }

private:
  // A null `at` means there is no spawn to check; test it before use.
  struct Spawn {
    const Transform* at = nullptr;
    std::string name;  // whose it is, as a report names it: "record 3's spawn"
  };

  Spawn SpawnOfRecord(size_t r) const {
    // An index past the records gives an empty Spawn rather than an error, so callers may pass
    // indices taken from other lists. A record whose reference is unset gives a name but a null
    // `at`.
    if (r >= level_.levelDetail.size()) return {};
    return {level_.levelDetail[r].PlayerSpawnPoint.get(), Record(r) + "'s spawn"};
  }
  // Where the controller puts the vehicle for a level index: modes 0 and 3 start their
  // missions at record 2's spawn, the others at the level's own.
  Spawn SpawnIn(size_t mode, size_t level) const {
    // Mode 3 with level 5 gives record 2's spawn; mode 1 with level 5 gives record 5's.
    return SpawnOfRecord(mode == 0 || mode == 3 ? kSpawnRecord : level);
  }
  // Every spawn a record is played from: its own, and record 2's for a mission.
  std::vector<Spawn> SpawnsOf(size_t r) const {
    // Record 20 yields its own spawn and record 2's, record 5 only its own. Unset spawns drop out,
    // and if none is left, the record's targets and countdown are not checked at all.
    std::vector<Spawn> spawns;
    for (Spawn s :
         {SpawnOfRecord(r),
          r == kFirstMission || r == kLastMission ? SpawnOfRecord(kSpawnRecord) : Spawn{}})
      if (s.at) spawns.push_back(s);
    return spawns;
  }

  // Files the problem under the level's scene. CheckDescription bypasses this because its problems
  // belong to the screen's file.
  void Add(const GameObject& object, const std::string& field, const std::string& message) {
    problems_.Add(scene_.file(), object.Path(), field, message);
  }

  void CheckSpawns() {
    const auto& records = level_.levelDetail;
    for (size_t r = 0; r < records.size(); ++r)
      if (const Transform* spawn = records[r].PlayerSpawnPoint.get())
        CheckSpawn(*spawn, "GameController.levelDetail[" + std::to_string(r) + "].PlayerSpawnPoint",
                   Record(r));
    // The revive position is held to the same rule as a level's spawn.
    if (const Transform* revive = level_.RevivePosition.get())
      CheckSpawn(*revive, "GameController.RevivePosition", "the revive");
  }

  void CheckSpawn(const Transform& spawn, const std::string& field, const std::string& whose) {
    Vector3 p = spawn.position();
    LanePoint on = roads_.Locate(p);
    if (on.lane < 0 || on.distance > LevelRules::kOnLane) {
      Add(*spawn.gameObject(), field,
          whose + ": the spawn at " + At(p) + " stands " +
              (on.lane < 0 ? std::string("where no lane is")
                           : Metres(on.distance) + " off the nearest lane, " +
                                 roads_.lanes()[size_t(on.lane)].name) +
              "; a spawn stands on a lane (within " + Metres(LevelRules::kOnLane) + ")");
      // Facing is judged against the nearest lane, so it means nothing for a spawn that stands off
      // the road.
      return;
    }
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; NaN
    // is not greater than the limit, so the spawn would pass unnoticed. A spawn turned 30 degrees
    // from its lane has a cosine of about 0.87 and is reported; one facing against the traffic
    // comes out near 180.
    float cos = std::clamp(Vector3::Dot(Flat(spawn.forward()), Flat(on.direction)), -1.0f, 1.0f);
    float degrees = std::acos(cos) * 180 / std::numbers::pi_v<float>;
    if (degrees > LevelRules::kFacing)
      Add(*spawn.gameObject(), field,
          whose + ": the spawn at " + At(p) + " faces " +
              std::to_string(int(std::lround(degrees))) + " degrees away from its lane " +
              roads_.lanes()[size_t(on.lane)].name + "; a spawn faces along its lane (within " +
              std::to_string(int(LevelRules::kFacing)) + " degrees)");
  }

  // The lanes a level's floods lie on: no way leads through water.
  std::vector<int> Flooded(const GameObject& content) const {
    // A collider tagged Water counts whether it is a trigger or solid, and its object's position
    // is taken as the flood's middle. Content without water gives an empty list, which closes no
    // lane.
    std::vector<Vector3> floods;
    for (const Collider* c : content.GetComponentsInChildren<Collider>(true))
      if (c->gameObject()->CompareTag("Water")) floods.push_back(c->transform()->position());
    return Floods::ClosedLanes(roads_, floods);
  }

  void CheckRecord(size_t r) {
    const LevelDetail& record = level_.levelDetail[r];
    const GameObject* content = record.LevelObj.get();
    if (!content) return;  // an empty reference is the reference rules' to report
    const std::string field = "GameController.levelDetail[" + std::to_string(r) + "]";
    // One component of any of these four types is enough.
    bool ends = !content->GetComponentsInChildren<LVLCompleteTrigger>(true).empty() ||
                !content->GetComponentsInChildren<HelathBarS>(true).empty() ||
                !content->GetComponentsInChildren<PoliceCaught>(true).empty() ||
                !content->GetComponentsInChildren<BustedSceneController>(true).empty();
    if (!ends)
      Add(*content, field + ".LevelObj",
          Record(r) +
              ": its content holds no goal, gang car or thief to catch: nothing ends "
              "the level");
    // Worked out once for the record, so that the target checks and the countdown avoid the same
    // lanes.
    std::vector<int> closed = Flooded(*content);
    std::vector<std::pair<const GameObject*, std::string>> targets;
    for (LVLCompleteTrigger* goal : content->GetComponentsInChildren<LVLCompleteTrigger>(true))
      targets.emplace_back(goal->gameObject(), Record(r) + ": the goal");
    for (CoinScript* coin : content->GetComponentsInChildren<CoinScript>(true))
      targets.emplace_back(coin->gameObject(), Record(r) + ": the coin");
    // The break leaves a target after its first failing spawn. Otherwise a misplaced mission goal,
    // which has two spawns to be tried from, would be reported twice for the same position.
    for (const auto& [target, what] : targets)
      for (const Spawn& spawn : SpawnsOf(r))
        if (!CheckTarget(*target, field + ".LevelObj", what, spawn, closed)) break;
    // Each spawn is timed by itself, so a mission's countdown must suffice from both.
    if (record.TimeBase)
      for (const Spawn& spawn : SpawnsOf(r)) CheckCountdown(r, *content, spawn, closed);
  }

  // How far off a lane a target's volume is still driven into: its trigger box's narrower half
  // and half a car.
  static float Reach(const GameObject& target) {
    // A trigger box 6 m by 4 m on the ground gives 1 + 4 / 2 = 3 m. Without a trigger box the
    // car's half width alone counts, and with several the largest reach wins.
    float reach = LevelRules::kCarHalfWidth;
    for (const Collider* c : target.GetComponents<Collider>())
      if (c->isTrigger && c->shape() == ColliderShape::Box) {
        Vector3 size = Vector3::Scale(c->size, c->transform()->lossyScale());
        reach = std::max(reach, LevelRules::kCarHalfWidth + std::min(size.x, size.z) / 2);
      }
    return reach;
  }

  // A goal, coin or task: by a lane, on a way from the spawn, and not inside anything solid.
  bool CheckTarget(const GameObject& target, const std::string& field, const std::string& what,
                   const Spawn& spawn, const std::vector<int>& closed) {
    // The tests run in order and stop at the first failure, so one call adds at most one problem.
    // The result tells the caller whether to go on to the next spawn.
    Vector3 p = target.transform()->position();
    LanePoint on = roads_.Locate(p);
    if (float reach = Reach(target); on.lane < 0 || on.distance > reach) {
      Add(target, field,
          what + " at " + At(p) + " lies " +
              (on.lane < 0 ? std::string("where no lane is")
                           : Metres(on.distance) + " off the nearest lane") +
              ", beyond the " + Metres(reach) + " its volume reaches from a lane");
      return false;
    }
    // Tested at a fixed height over the lane, not at the target's own: a goal floating at 5 m
    // above a road at height 0 is tested at 1 m, where a car would meet the solid.
    Vector3 clear{p.x, on.point.y + kAboveRoad, p.z};
    for (const Collider* solid : solids_)
      if (!Within(*solid->gameObject(), target) && Inside(*solid, clear)) {
        Add(target, field,
            what + " at " + At(p) + " stands inside the solid " + solid->gameObject()->Path());
        return false;
      }
    // The spawn's forward direction is part of the question, so turning a spawn can change the
    // answer even when its position stays the same.
    if (!roads_.ShortestPath(spawn.at->position(), p, spawn.at->forward(), closed)) {
      Add(target, field,
          what + " at " + At(p) + ": no road leads there from " + spawn.name + " at " +
              At(spawn.at->position()) + (closed.empty() ? "" : " without crossing water"));
      return false;
    }
    return true;
  }

  struct Drive {
    std::vector<Vector3> path;
    std::string to;  // the last place driven to
  };

  // The way the autopilot takes: to the gang car first, when there is one, then the goal.
  std::optional<Drive> WayThrough(const GameObject& content, const Spawn& spawn,
                                  const std::vector<int>& closed) const {
    std::vector<const GameObject*> stops;
    // Only the first gang car becomes a stop, while every goal does, in the order found. Content
    // with neither, such as a level of coins alone, gives no drive and so no countdown check.
    if (auto gang = content.GetComponentsInChildren<HelathBarS>(true); !gang.empty())
      stops.push_back(gang.front()->gameObject());
    for (LVLCompleteTrigger* goal : content.GetComponentsInChildren<LVLCompleteTrigger>(true))
      stops.push_back(goal->gameObject());
    if (stops.empty()) return std::nullopt;
    Drive drive;
    Vector3 from = spawn.at->position(), heading = spawn.at->forward();
    for (const GameObject* stop : stops) {
      Vector3 to = stop->transform()->position();
      auto way = roads_.ShortestPath(from, to, heading, closed);
      // Two points are the least that give a direction of arrival, which the next leg needs.
      if (!way || way->points.size() < 2) return std::nullopt;
      drive.path.insert(drive.path.end(), way->points.begin(), way->points.end());
      // The next leg sets out the way the car arrived: last points (0, 0, 0) and (0, 0, 10) give a
      // heading of (0, 0, 10). Starting again from the spawn's heading could plan a turn the car
      // cannot make there.
      heading = way->points.back() - way->points[way->points.size() - 2];
      from = to;
      drive.to = stop->Path();
    }
    return drive;
  }

  void CheckCountdown(size_t r, const GameObject& content, const Spawn& spawn,
                      const std::vector<int>& closed) {
    const std::string field = "GameController.levelDetail[" + std::to_string(r) + "].Time";
    std::optional<Drive> drive = WayThrough(content, spawn, closed);
    if (!drive) return;  // an unreachable goal is reported as such
    // The -1 marks that no vehicle has been timed yet; it stays if no vehicle is bound or none has
    // handling.
    float slowest = -1, length = 0;
    std::string driver;
    for (size_t i = 1; i < drive->path.size(); ++i)
      length += Vector3::Distance(drive->path[i - 1], drive->path[i]);
    // The slowest vehicle decides, so that the countdown is long enough whichever one the player
    // drives.
    for (const VehicalClass& v : level_.vehicalclass) {
      const GameObject* vehicle = v.VehicalObj.get();
      if (!vehicle) continue;
      for (Behaviour* b : vehicle->GetComponents<Behaviour>())
        if (auto handling = VehicleHandling::Of(b)) {
          float s = SpeedPlan::Seconds(drive->path, handling->limits, 0, handling->limits.cruise);
          if (s > slowest) slowest = s, driver = vehicle->Path();
        }
    }
    if (slowest < 0) {
      Add(*level_.gameObject(), field,
          Record(r) + ": no character's vehicle can be driven, so the countdown cannot be timed");
      return;
    }
    // Time is in minutes and the plan in seconds. A Time of 2 gives 120 s: a slowest drive of 90 s
    // needs 108 s and passes, one of 110 s needs 132 s and is reported.
    float limit = level_.levelDetail[r].Time * 60;
    if (limit < LevelRules::kTimeMargin * slowest) {
      char text[160];
      std::snprintf(text, sizeof text,
                    ": the countdown of %g s is less than %.1f x the %.0f s that %s takes on its "
                    "%.0f m way to ",
                    double(limit), double(LevelRules::kTimeMargin), double(slowest), driver.c_str(),
                    double(length));
      Add(*level_.gameObject(), field, Record(r) + text + drive->to);
    }
  }

  // Free ride starts from the spawn of the level last chosen, any of them: a task must be
  // reached from each.
  void CheckTasks() {
    const auto& records = level_.levelDetail;
    // The two mission records stay out: with 22 records, 0 to 19 are tried, and with fewer than
    // 20, all of them.
    size_t levels = std::min(records.size(), size_t(kFirstMission));
    for (size_t i = 0; i < level_.Tasks.size(); ++i) {
      const GameObject* task = level_.Tasks[i].get();
      if (!task) continue;
      const std::string field = "GameController.Tasks[" + std::to_string(i) + "]";
      // Each goal stops at the first level whose spawn fails, so it is reported once and not for
      // every level. The closed list passed is empty, because the floods belong to the levels'
      // contents, not to free ride.
      for (LVLCompleteTrigger* goal : task->GetComponentsInChildren<LVLCompleteTrigger>(true))
        for (size_t r = 0; r < levels; ++r) {
          Spawn spawn = SpawnOfRecord(r);
          if (spawn.at && !CheckTarget(*goal->gameObject(), field,
                                       "task " + std::to_string(i) + "'s goal", spawn, {}))
            break;
        }
    }
  }

  // Each level's description screen plays its cut-scene where the level starts: its actor,
  // or the cut-scene itself when it has none, stands near the level's spawn.
  void CheckDescription(const BuiltScene& screen, const DescriptionShow& d) {
    // The cut-scene's index is also the record's index. Entries without a cut-scene, a record or a
    // spawn are passed over.
    for (size_t r = 0; r < d.CutSceneObj.size(); ++r) {
      const GameObject* cut = d.CutSceneObj[r].get();
      Spawn spawn = SpawnOfRecord(r);
      if (!cut || !spawn.at) continue;
      auto actors = cut->GetComponentsInChildren<PeopleStopScript>(true);
      // With several actors only the first one's position is measured.
      Vector3 at = (actors.empty() ? cut : actors.front()->gameObject())->transform()->position();
      float off = Vector3::Distance(at, spawn.at->position());
      const std::string field = "DescriptionShow.CutSceneObj[" + std::to_string(r) + "]";
      if (off > LevelRules::kCutSceneReach)
        problems_.Add(screen.file(), d.gameObject()->Path(), field,
                      Record(r) + "'s cut-scene " + cut->Path() + " plays at " + At(at) + ", " +
                          Metres(off) + " from where the level starts (" +
                          spawn.at->gameObject()->Path() + " at " + At(spawn.at->position()) +
                          "); it plays within " + Metres(LevelRules::kCutSceneReach));
      // Stops are checked apart from the distance above, so one cut-scene can add a problem for
      // its place and another for each stop.
      ForEachStop(*cut, [&](const GameObject& stop) {
        Vector3 p = stop.transform()->position();
        if (!PavementNear(p))
          problems_.Add(screen.file(), d.gameObject()->Path(), field,
                        Record(r) + "'s cut-scene " + cut->Path() + ": its actor stops at " +
                            At(p) + ", with no pavement within " +
                            Metres(LevelRules::kStopToPavement) +
                            ": the hold-up plays on open "
                            "ground");
      });
    }
  }

  // Goes on into the children of a tagged object too, so nested stops are each visited.
  template <class F>
  static void ForEachStop(const GameObject& o, F&& f) {
    if (o.CompareTag("PeopleStop")) f(o);
    for (int i = 0; i < o.transform()->childCount(); ++i)
      ForEachStop(*o.transform()->GetChild(i)->gameObject(), f);
  }

  // Probed at the ground's height, inside a pavement's slab: round the stop, a metre wider at a
  // time.
  bool PavementNear(Vector3 p) const {
    // The stop's own height is ignored and height 0 is probed. The centre is followed by rings at
    // 1 to 8 m with 16 points each, at most 129 probes; on the widest ring neighbouring points are
    // about 3.1 m apart.
    constexpr int kWays = 16;
    for (float reach = 0; reach <= LevelRules::kStopToPavement; reach += 1)
      for (int i = 0; i < kWays; ++i) {
        float a = 2 * std::numbers::pi_v<float> * float(i) / kWays;
        Vector3 foot{p.x + reach * std::cos(a), 0, p.z + reach * std::sin(a)};
        for (const Collider* solid : solids_)
          if (solid->surface == "pavement" && Inside(*solid, foot)) return true;
        // At reach 0 all the directions give the same point, so one probe is enough.
        if (reach == 0) break;
      }
    return false;
  }

  // The mission card of each mode shows the content the controller starts and the spawn it
  // puts the vehicle on, for every level the card is indexed by.
  void CheckCards(const LevelManager& cards) {
    const auto& records = level_.levelDetail;
    for (size_t m = 0; m < cards.modes.size(); ++m) {
      const ModeClass& mode = cards.modes[m];
      // The shorter of the two lists sets the number of levels compared.
      for (size_t l = 0; l < mode.NlevelClObj.size() && l < mode.SpawnPoints.size(); ++l) {
        // In modes 0 and 3 every level index leads to that mode's single mission record. Level 4
        // of mode 3 is compared with record 21's content but, through SpawnIn, with record 2's
        // spawn.
        size_t record = m == 0 ? kFirstMission : m == 3 ? kLastMission : l;
        if (record >= records.size()) continue;
        const std::string where = "LevelManager.modes[" + std::to_string(m) + "]";
        const std::string index = "[" + std::to_string(l) + "]";
        const GameObject* shown = mode.NlevelClObj[l].get();
        const GameObject* started = records[record].LevelObj.get();
        // Mode 2 is exempt from the content comparison only; its spawn points are still compared
        // below.
        if (m != 2 && shown && started && shown != started)
          Add(*cards.gameObject(), where + ".NlevelClObj" + index,
              "level " + std::to_string(l) + " shows " + shown->Path() +
                  ", but the controller "
                  "starts " +
                  Record(record) + "'s content " + started->Path());
        // Positions are compared, not objects: the card may have a marker of its own as long as it
        // lies within half a metre of the controller's spawn.
        const GameObject* placed = mode.SpawnPoints[l].get();
        const Transform* spawn = SpawnIn(m, l).at;
        if (placed && spawn &&
            Vector3::Distance(placed->transform()->position(), spawn->position()) >
                LevelRules::kSamePlace)
          Add(*cards.gameObject(), where + ".SpawnPoints" + index,
              "level " + std::to_string(l) + " puts the player at " +
                  At(placed->transform()->position()) + ", but the controller at " +
                  At(spawn->position()) + " (" + spawn->gameObject()->Path() + ")");
      }
    }
  }

  const BuiltScene& scene_;
  const GameController& level_;
  const RoadNetwork& roads_;
  DataProblems& problems_;
  std::vector<const Collider*> solids_;  // static, solid shapes: a building, a wall, a tree
};
}  // namespace

void LevelRules::Check(const SceneSet& scenes, DataProblems& problems) {
  bool levels = false;
  for (const BuiltScene& scene : scenes.built)
    levels = levels || !scene.All<GameController>().empty();
  // Without a level there is nothing to drive on, so the road network is not even read and its
  // absence is no problem.
  if (!levels) return;
  try {
    Check(scenes, RoadNetwork::Get(kNetwork), problems);
  } catch (const RoadNetworkError& e) {
    // The failure concerns the whole network file, so object path and field stay empty.
    problems.Add(RoadNetwork::File(kNetwork).string(), "", "", e.what());
  }
}

// Takes the roads from the caller, so the rules can run on a network other than the named one. A
// scene with two controllers is checked once for each.
void LevelRules::Check(const SceneSet& scenes, const RoadNetwork& roads, DataProblems& problems) {
  for (const BuiltScene& scene : scenes.built)
    for (GameController* level : scene.All<GameController>())
      LevelCheck(scene, *level, roads, problems).Run(scenes);
}
