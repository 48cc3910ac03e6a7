#include "game/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/Floods.h"
#include "level/GameController.h"
#include "level/LevelManager.h"
#include "menus/ModeManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/vehicles/CarAiDriver.h"
#include "platform/vehicles/CarPhysicsController.h"
#include "platform/vehicles/MotorbikeController.h"
#include "platform/vehicles/PlayerSeat.h"
#include "platform/vehicles/SplineMover.h"
#include "progress/GameManager.h"
#include "world/HelathBarS.h"

namespace {
constexpr const char* kNetwork = "city";
constexpr float kSensorHeight = 1.2f;  // m above the road: clears kerbs, meets cars
constexpr float kSensorRadius = 1.0f;  // m: a lane's width of car
constexpr float kStandOff = 6;         // m kept to whatever stands ahead
constexpr float kLeavesPath = 10;      // m off the path: find the way again
constexpr float kGoesDirect = 30;      // m from a moving target: head straight for it
constexpr float kBesideLane = 4;       // m off the lane: the path's end reaches the target
constexpr float kStill = 0.5f;         // m/s: not getting anywhere
constexpr double kReverseSeconds = 1.5;
constexpr double kNudgeSeconds = 4;   // pushing past a vehicle that waits for this one
constexpr float kNudgeSpeed = 3;      // m/s: a push, not a crash
constexpr float kSameSpot = 20;       // m: stuck again this near is stuck in one place
constexpr double kAvoidSeconds = 60;  // how long a jammed way is left alone
constexpr float kPressedAgainst = 6;  // m between the centres of a car and the one it rams
constexpr float kChaseSpeed = 20;     // m/s on the straight after a thief, as far as the bike goes
constexpr float kTrailReach = 500;    // m of a target's way behind it a chaser looks for itself on
// A rider watches the cars about to cross the way ahead, and waits for them.
constexpr float kCrossingReach = 40;      // m: cars further off cannot cross in time
constexpr float kCrossingSeconds = 2.5f;  // s looked ahead
constexpr float kCrossingGap = 3.5f;      // m between the centres at the closest: too close
constexpr float kSameWay = 0.7f;          // cosine: a car heading this way is followed, not crossed
constexpr float kReplanMoved = 5;         // m a target moves before the way to it is found again,
constexpr float kReplanShare = 0.2f;      // or this share of the distance to it, if more
// The tyres slip: a wheel angle turns the car less than the geometry says.
constexpr float kSteerGain = 2;

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

bool Shown(const ObjectRef<GameObject>& object) {
  return object && object->activeInHierarchy();
}

// Presses the first shown button inside `panel` bound to `call`, as a player's tap would.
bool PressCalling(GameObject* panel, std::string_view call) {
  for (Button* button : panel->GetComponentsInChildren<Button>())
    for (const auto& binding : button->onClick.bindings())
      if (binding.call == call) return button->Press();
  return false;
}

bool Inside(const GameObject* object, const GameObject* root) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// A vehicle moves with a body; a wall does not.
bool Movable(const GameObject* object) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (t->gameObject()->GetComponent<Rigidbody>()) return true;
  return false;
}

// The lanes the level's floods lie on: the way never leads through water.
std::vector<int> Flooded(const RoadNetwork& roads) {
  std::vector<Vector3> floods;
  for (GameObject* water : GameObject::FindGameObjectsWithTag("Water"))
    floods.push_back(water->transform()->position());
  return Floods::ClosedLanes(roads, floods);
}

// The way a thief or a gang car drives round, in order: its path mover's or its driver's.
const std::vector<Vector3>* RouteOf(const GameObject& target) {
  if (auto* mover = target.GetComponent<SplineMover>(); mover && mover->points.size() > 1)
    return &mover->points;
  if (auto* driver = target.GetComponent<CarAiDriver>(); driver && driver->waypoints.size() > 1)
    return &driver->waypoints;
  return nullptr;
}

// How far `at` lies from the leg of a looping route that starts at point `i`, and whether
// that leg runs along `heading`.
std::pair<float, bool> OffLeg(const std::vector<Vector3>& route, size_t i, Vector3 at,
                              Vector3 heading) {
  Vector3 a = route[i], ab = Flat(route[(i + 1) % route.size()] - a);
  float len2 = Vector3::Dot(ab, ab);
  float k = len2 > 1e-6f ? std::clamp(Vector3::Dot(Flat(at - a), ab) / len2, 0.0f, 1.0f) : 0;
  return {Vector3::Distance(Flat(at), Flat(a + ab * k)), Vector3::Dot(ab, Flat(heading)) > 0};
}

float HealthShown(const LevelTarget& target) {
  auto* enemy = target.object ? target.object->GetComponent<HelathBarS>() : nullptr;
  return enemy && enemy->FilledBar ? enemy->FilledBar->fillAmount() : 0;
}
}  // namespace

std::optional<VehicleHandling> VehicleHandling::Of(const Behaviour* vehicle) {
  VehicleHandling h;
  if (auto* car = dynamic_cast<const CarPhysicsController*>(vehicle)) {
    h.maxSteerAngle = car->maxSteerAngle;
    h.steerFalloff = car->steerFalloff;
    h.wheelBase = car->wheelBase;
    h.speed = car->currentSpeed;
    h.topSpeed = car->maxSpeed;
    h.limits.cruise = std::min(car->maxSpeed, 15.0f);
    // Off the throttle the brakes pull as hard as the engine; leave room for grip.
    h.limits.acceleration = h.limits.braking = std::max(car->acceleration * 0.6f, 1.0f);
    return h;
  }
  if (auto* bike = dynamic_cast<const MotorbikeController*>(vehicle)) {
    if (bike->crashed) return std::nullopt;
    h.maxSteerAngle = bike->maxSteerAngle;
    h.wheelBase = bike->wheelBase;
    h.speed = bike->speed;
    h.topSpeed = bike->forwardSpeedLimit;
    h.motorbike = true;
    h.limits.cruise = std::min(bike->forwardSpeedLimit, 13.0f);
    h.limits.acceleration = h.limits.braking = std::max(bike->drivePower * 0.6f, 1.0f);
    return h;
  }
  return std::nullopt;
}

Autopilot& Autopilot::Get() {
  return Runtime::Get().Part<Autopilot>();
}

void Autopilot::SetOn(bool on) {
  Release();
  run_ = Run{};
  on_ = on;
}

bool Autopilot::complete() const {
  GameController* level = GameController::Instance.get();
  return level && Shown(level->LevelCompletePanel);
}

void Autopilot::Clear() {
  SetOn(false);
}

void Autopilot::Tween(float) {
  if (!on_) return;
  GameController* level = GameController::Instance.get();
  if (!level) return;
  if (LevelManager* missions = LevelManager::Instance.get();
      missions && Shown(missions->panelMission))
    PressCalling(missions->panelMission.get(), "LevelManager.btnCloseBriefing");
  if (Shown(level->StartGameButton)) {
    if (auto* start = level->StartGameButton->GetComponent<Button>(); start && start->Press())
      run_.started = run_.elapsed;
  }
  if (Shown(level->AlertPanel) && PressCalling(level->AlertPanel.get(), "GameController.Accept"))
    run_.started = run_.elapsed;
}

void Autopilot::FixedStep(float dt) {
  if (!on_) return;
  run_.elapsed += dt;
  GameController* level = GameController::Instance.get();
  if (!level || complete()) return Release();
  for (auto [panel, what] : {std::pair{&level->RevivePanel, "the revive card"},
                             std::pair{&level->LevelFailedPanel, "the level-failed card"},
                             std::pair{&level->TimeOutPanel, "the time-out card"}})
    if (Shown(*panel) && run_.outcome.empty()) {
      run_.outcome = what;
      Debug::Log("autopilot: " + run_.outcome + " ends the run; " + Place());
    }
  if (!run_.outcome.empty()) return Release();
  if (level->DieCheck) {  // won: the clock stands, the closing scenes play
    if (!run_.goalSeconds) run_.goalSeconds = run_.elapsed - run_.started.value_or(0);
    return Release();
  }
  // The run starts at the briefing's start button, as a player's does.
  if (Shown(level->DescriptionPanel)) return Release();
  Behaviour* vehicle = PlayerSeat::locked ? nullptr : PlayerSeat::Occupied();
  auto handling = VehicleHandling::Of(vehicle);
  if (!handling) return Release();
  run_.vehicle = ObjectRef<GameObject>(vehicle->gameObject());
  run_.at = vehicle->transform()->position();

  run_.planAge += dt;
  bool moving = run_.target &&
                (run_.target->kind == TargetKind::Thief || run_.target->kind == TargetKind::Enemy);
  if (!run_.target || !run_.target->object || run_.planAge > (moving ? 0.5 : 1.0) ||
      (!run_.direct && run_.progress + 2 >= run_.path.size()))
    Plan(*vehicle);
  if (!run_.target) return Hold(0, 0);  // nothing to reach yet: wait where it stands
  if (!run_.started) run_.started = run_.elapsed - dt;

  if (run_.manoeuvre == Manoeuvre::Reverse) {
    run_.manoeuvreLeft -= dt;
    if (run_.manoeuvreLeft <= 0) {
      run_.manoeuvre = Manoeuvre::Drive;
      Plan(*vehicle);
    }
    return Hold(-1, run_.reverseSteer);
  }
  if (run_.target->kind == TargetKind::Enemy) {
    float fill = HealthShown(*run_.target);
    // A ram counts as the car enters the enemy's volume: after a hit, or pressed against it
    // with none, it backs out and comes again.
    bool hit = fill < run_.rammedFill - 1e-4f && run_.rammedFill <= 1;
    bool close = Vector3::Distance(run_.at, run_.target->position) < kPressedAgainst;
    run_.pressedFor = close && !hit ? run_.pressedFor + dt : 0;
    if (hit || run_.pressedFor > 2) {
      run_.pressedFor = 0;
      run_.manoeuvre = Manoeuvre::Reverse;
      run_.manoeuvreLeft = 1.0;
      run_.reverseSteer = 0;
    }
    run_.rammedFill = fill;
  }
  Steer(*vehicle, *handling);
}

void Autopilot::Plan(const Behaviour& vehicle) {
  const double age = run_.planAge;
  run_.planAge = 0;
  Vector3 at = vehicle.transform()->position();
  std::optional<LevelTarget> last = run_.target;
  std::optional<LevelTarget>& target = run_.target;
  target.reset();
  for (const LevelTarget& t : LevelTargets::Find())
    if (!target || Vector3::Distance(at, t.position) < Vector3::Distance(at, target->position))
      target = t;
  if (!target) return;
  run_.traffic.clear();
  if (VehicleHandling::Of(&vehicle)->motorbike)
    for (GameObject* car : GameObject::FindGameObjectsWithTag("Traffic"))
      run_.traffic.emplace_back(car);
  bool same = last && last->object == target->object;
  if (!same)
    Debug::Log(std::string("autopilot: heads for the ") + LevelTargets::Name(target->kind) + " " +
               target->object->Path() + "; " + Place());
  run_.targetVelocity =
      same ? (target->position - last->position) / float(std::max(age, 0.02)) : Vector3{};
  if (!same) run_.rammedFill = 2;
  bool moving = target->kind == TargetKind::Thief || target->kind == TargetKind::Enemy;
  bool near = Vector3::Distance(at, target->position) < kGoesDirect;
  // A path stays good while its target stays near where it was planned to: the further off
  // a moving target is, the further it may move before the way to it changes.
  const float moved =
      std::max(kReplanMoved, kReplanShare * Vector3::Distance(at, target->position));
  if (same && !run_.direct && !run_.path.empty() && !(moving && near) &&
      Vector3::Distance(run_.plannedTo, target->position) < moved && !run_.offPath)
    return;
  run_.path.clear();
  run_.speeds.clear();
  run_.progress = 0;
  run_.offPath = false;
  run_.plannedTo = target->position;
  run_.direct = moving && near;
  if (run_.direct) return;
  const DrivingLimits limits = Limits(*VehicleHandling::Of(&vehicle));
  if (moving && FollowTrail(at, vehicle.transform()->forward())) {
    run_.speeds = SpeedPlan::Speeds(run_.path, limits, limits.cruise);
    return;
  }
  std::optional<RoadPath> way;
  try {
    const RoadNetwork& roads = RoadNetwork::Get(kNetwork);
    std::vector<int> closed = Flooded(roads);
    for (const auto& [lane, until] : run_.avoided)
      if (until > run_.elapsed) closed.push_back(lane);
    way = roads.ShortestPath(at, target->position, vehicle.transform()->forward(), closed);
  } catch (const RoadNetworkError&) {
  }
  if (!way) {
    run_.direct = true;
    return;
  }
  run_.path = way->points;
  // A goal's volume reaches the lane; a target beside it is driven up to.
  if (way->endOffset > kBesideLane) run_.path.push_back(target->position);
  run_.speeds = SpeedPlan::Speeds(run_.path, limits, limits.cruise);
}

bool Autopilot::FollowTrail(Vector3 at, Vector3 heading) {
  const GameObject* chased = run_.target->object.get();
  const std::vector<Vector3>* route = RouteOf(*chased);
  if (!route) return false;
  const size_t n = route->size();
  const Transform* t = chased->transform();
  // The leg it is on: the nearest one it drives along.
  size_t ahead = n;
  float off = 0;
  for (size_t i = 0; i < n; ++i)
    if (auto [d, along] = OffLeg(*route, i, t->position(), t->forward());
        along && (ahead == n || d < off)) {
      ahead = i;
      off = d;
    }
  if (ahead == n) return false;
  // Back along its way from there, the leg nearest the chaser, if it is on one.
  size_t on = n;
  float walked = 0;
  for (size_t k = 0, i = ahead; k < n && walked < kTrailReach; ++k, i = (i + n - 1) % n) {
    if (auto [d, along] = OffLeg(*route, i, at, heading);
        along && d < kLeavesPath && (on == n || d < off)) {
      on = i;
      off = d;
    }
    walked += Vector3::Distance((*route)[i], (*route)[(i + 1) % n]);
  }
  if (on == n) return false;
  run_.path.push_back((*route)[on]);
  for (size_t i = on; i != ahead; i = (i + 1) % n) run_.path.push_back((*route)[(i + 1) % n]);
  run_.path.push_back(t->position());
  return true;
}

DrivingLimits Autopilot::Limits(const VehicleHandling& handling) const {
  DrivingLimits limits = handling.limits;
  // A thief gets away from a driver who keeps to the pace of an errand.
  if (run_.target && run_.target->kind == TargetKind::Thief)
    limits.cruise = std::max(limits.cruise, std::min(handling.topSpeed, kChaseSpeed));
  return limits;
}

bool Autopilot::CrossingAhead(const Behaviour& vehicle, float speed) const {
  const Transform* t = vehicle.transform();
  const Vector3 at = Flat(t->position()), heading = Flat(t->forward());
  const Vector3 mine = heading * std::max(speed, 0.0f);
  for (const ObjectRef<GameObject>& car : run_.traffic) {
    auto* body = Shown(car) ? car->GetComponent<Rigidbody>() : nullptr;
    if (!body) continue;
    Vector3 theirs = Flat(body->velocity());
    // A standing car or one going this way is in the way or not: the sweep ahead tells.
    if (theirs.magnitude() < kStill || Vector3::Dot(theirs.normalized(), heading) > kSameWay)
      continue;
    Vector3 apart = Flat(car->transform()->position()) - at;
    if (apart.magnitude() > kCrossingReach) continue;
    Vector3 closing = theirs - mine;
    float when =
        std::clamp(-Vector3::Dot(apart, closing) / std::max(Vector3::Dot(closing, closing), 1e-4f),
                   0.0f, kCrossingSeconds);
    // Only where it crosses in front: braking cannot help with one that comes from behind.
    Vector3 meets = apart + theirs * when;
    if ((apart + closing * when).magnitude() < kCrossingGap && Vector3::Dot(meets, heading) > 0)
      return true;
  }
  return false;
}

void Autopilot::AvoidTheWayAhead() {
  // Stuck twice in one place: a jam or a wreck. A player takes another way for a while.
  try {
    const RoadNetwork& roads = RoadNetwork::Get(kNetwork);
    // Its own lane and the one it would turn into: the way round starts by turning back.
    std::vector<Vector3> ahead{run_.at, Aim(run_.at, 15)};
    if (run_.blocker) ahead.push_back(run_.blocker->transform()->position());
    for (Vector3 p : ahead)
      if (LanePoint on = roads.Locate(p); on.lane >= 0) {
        run_.avoided.emplace_back(on.lane, run_.elapsed + kAvoidSeconds);
        Debug::Log("autopilot: takes another way than lane " + roads.lanes()[size_t(on.lane)].name +
                   "; " + Place());
      }
  } catch (const RoadNetworkError&) {
  }
  run_.offPath = true;  // found again once backed off
}

Vector3 Autopilot::Aim(Vector3 from, float lookAhead) const {
  const auto& p = run_.path;
  if (p.empty()) return from;
  // From the vehicle's place along the path, not from the vehicle: a car beside its lane
  // eases back in rather than swerving to the nearest point.
  Vector3 at = p[run_.progress];
  if (run_.progress + 1 < p.size()) {
    Vector3 ab = Flat(p[run_.progress + 1] - at);
    float len2 = std::max(Vector3::Dot(ab, ab), 1e-6f);
    at = Vector3::Lerp(at, p[run_.progress + 1], Vector3::Dot(Flat(from - at), ab) / len2);
  }
  float left = lookAhead;
  for (size_t i = run_.progress + 1; i < p.size(); ++i) {
    float span = Vector3::Distance(at, p[i]);
    if (span >= left) return Vector3::Lerp(at, p[i], left / span);
    left -= span;
    at = p[i];
  }
  return p.back();
}

void Autopilot::Steer(const Behaviour& vehicle, const VehicleHandling& handling) {
  const Transform* t = vehicle.transform();
  const Vector3 at = t->position();
  const float speed = handling.speed;

  // Passed points drop behind; a vehicle far off its path looks for the way again.
  auto& p = run_.path;
  if (!run_.direct) {
    while (run_.progress + 1 < p.size() &&
           Vector3::Dot(Flat(p[run_.progress + 1] - p[run_.progress]),
                        Flat(at - p[run_.progress + 1])) > 0)
      ++run_.progress;
    if (run_.progress + 1 < p.size()) {
      Vector3 a = p[run_.progress], b = p[run_.progress + 1];
      Vector3 ab = Flat(b - a);
      float len2 = std::max(Vector3::Dot(ab, ab), 1e-6f);
      float k = std::clamp(Vector3::Dot(Flat(at - a), ab) / len2, 0.0f, 1.0f);
      if (Vector3::Distance(Flat(at), Flat(a + (b - a) * k)) > kLeavesPath) {
        run_.offPath = true;
        Plan(vehicle);
      }
    }
  }

  Vector3 aim;
  if (run_.direct) {
    float lead =
        std::min(Vector3::Distance(at, run_.target->position) / std::max(speed, 4.0f), 1.5f);
    aim = run_.target->position + run_.targetVelocity * lead;
  } else {
    aim = Aim(at, std::clamp(4 + 0.6f * std::abs(speed), 6.0f, 18.0f));
  }
  Vector3 to = Flat(aim - at);
  float side = Vector3::Dot(to, Flat(t->right())), ahead = Vector3::Dot(to, Flat(t->forward()));
  float alpha = std::atan2(side, ahead);
  float reach = std::max(to.magnitude(), 1.0f);
  float steerDegrees = std::atan(2 * std::sin(alpha) / reach * handling.wheelBase) * Mathf::Rad2Deg;
  float falloff =
      handling.steerFalloff > 0 ? 1 / (1 + std::abs(speed) / handling.steerFalloff) : 1.0f;
  float steer = std::clamp(
      kSteerGain * steerDegrees / std::max(handling.maxSteerAngle * falloff, 1.0f), -1.0f, 1.0f);
  if (std::abs(alpha) > 1.6f) steer = alpha > 0 ? 1.0f : -1.0f;  // behind: turn round

  float wanted = WantedSpeed(vehicle, handling);
  // A sharp turn still to make is taken slowly.
  wanted = std::min(
      wanted, std::max(3.0f, Limits(handling).cruise * std::cos(std::min(std::abs(alpha), 1.4f))));

  run_.nudgeLeft = std::max(run_.nudgeLeft - Time::fixedDeltaTime, 0.0);
  if (std::abs(speed) < kStill) {
    run_.stuckFor += Time::fixedDeltaTime;
  } else {
    run_.stuckFor = 0;
  }
  if (run_.blocked && Movable(run_.blocker.get()) && run_.stuckFor > 2.5) {
    // Traffic waits for whoever is in its way: a player edges past and pushes.
    run_.stuckFor = 0;
    run_.nudged = run_.blocker;
    run_.nudgeLeft = kNudgeSeconds;
    Debug::Log("autopilot: edges past " + run_.blocker->Path() + "; " + Place());
  } else if (run_.stuckFor > (wanted > 1.5f ? 1.5 : 6.0)) {
    run_.stuckFor = 0;
    ++run_.recoveries;
    Debug::Log("autopilot: stuck, backs off and tries again (" + std::to_string(run_.recoveries) +
               "); " + Place() +
               (run_.blocker ? "; ahead: " + run_.blocker->Path() : std::string()));
    if (Vector3::Distance(at, run_.lastRecovery) < kSameSpot) AvoidTheWayAhead();
    run_.lastRecovery = at;
    run_.manoeuvre = Manoeuvre::Reverse;
    run_.manoeuvreLeft = kReverseSeconds;
    run_.reverseSteer = alpha > 0 ? -1.0f : 1.0f;  // backing the nose round towards the aim
    return Hold(-1, run_.reverseSteer);
  }

  float error = wanted - speed;
  float throttle = error > 1                 ? 1.0f
                   : error < -2 && speed > 1 ? -1.0f
                                             : std::clamp(0.4f + error * 0.6f, 0.0f, 1.0f);
  Hold(throttle, steer);
}

float Autopilot::WantedSpeed(const Behaviour& vehicle, const VehicleHandling& handling) {
  const DrivingLimits limits = Limits(handling);
  const Vector3 at = vehicle.transform()->position();
  float wanted = limits.cruise;
  if (!run_.direct) {
    // Slow enough to brake for each of the next bends in time.
    float ahead = 0;
    Vector3 from = at;
    for (size_t k = run_.progress + 1; k < run_.path.size() && ahead < 150; ++k) {
      ahead += Vector3::Distance(from, run_.path[k]);
      from = run_.path[k];
      float v = run_.speeds[k];
      wanted = std::min(wanted, std::sqrt(v * v + 2 * limits.braking * ahead));
    }
  }
  const LevelTarget& target = *run_.target;
  float distance = Vector3::Distance(at, target.position);
  float along = Vector3::Dot(run_.targetVelocity, vehicle.transform()->forward());
  if (target.kind == TargetKind::Thief && distance < kGoesDirect) {
    // Close behind and staying there, inside the capture volume.
    wanted = std::clamp(along + 0.8f * (distance - 4), 0.0f, limits.cruise + 3);
  } else if (target.kind == TargetKind::Enemy && distance < 15) {
    // A rider strikes gently enough to stay on; a car rams hard.
    wanted = std::max(along, 0.0f) + (handling.motorbike ? 5.0f : 10.0f);
  }
  float reach = std::abs(handling.speed) * std::abs(handling.speed) / (2 * limits.braking) + 12;
  float gap = ClearAhead(vehicle, reach);
  if (gap < reach)
    wanted = std::min(wanted, std::sqrt(2 * limits.braking * std::max(gap - kStandOff, 0.0f)));
  if (handling.motorbike && CrossingAhead(vehicle, handling.speed)) wanted = 0;
  run_.blocked = gap < reach && wanted < 1.5f;
  if (run_.nudgeLeft > 0) wanted = std::min(wanted, kNudgeSpeed);
  return wanted;
}

float Autopilot::ClearAhead(const Behaviour& vehicle, float reach) {
  run_.blocker = {};
  const GameObject* self = vehicle.gameObject();
  const GameObject* target = run_.target ? run_.target->object.get() : nullptr;
  const bool ignoreTarget = run_.target && (run_.target->kind == TargetKind::Thief ||
                                            run_.target->kind == TargetKind::Enemy);
  Vector3 up{0, kSensorHeight, 0};
  Vector3 from = vehicle.transform()->position();
  std::vector<Vector3> ahead;
  if (run_.direct) {
    ahead.push_back(from + Flat(run_.target->position - from).normalized() * reach);
  } else {
    for (size_t i = run_.progress + 1; i < run_.path.size(); ++i) ahead.push_back(run_.path[i]);
  }
  float travelled = 0;
  PhysicsWorld& world = PhysicsWorld::Get();
  for (Vector3 to : ahead) {
    float span = Vector3::Distance(from, to);
    if (span < 0.5f) continue;
    if (travelled + span > reach) {
      to = Vector3::Lerp(from, to, (reach - travelled) / span);
      span = reach - travelled;
    }
    auto hit = world.SweepCapsule(from + up, to + up, kSensorRadius, 1.4f, self);
    const GameObject* struck = hit && hit->collider ? hit->collider->gameObject() : nullptr;
    bool passes = (ignoreTarget && Inside(struck, target)) ||
                  (run_.nudgeLeft > 0 && Inside(struck, run_.nudged.get()));
    if (hit && !passes) {
      run_.blocker = ObjectRef<GameObject>(hit->collider->gameObject());
      return travelled + hit->distance;
    }
    travelled += span;
    from = to;
    if (travelled >= reach - 1e-3f) break;
  }
  return reach;
}

void Autopilot::Hold(float throttle, float steer) {
  // The keys are on or off: a part press is a press on some steps and not on others.
  auto pulse = [](float want, float& carry) {
    carry = std::clamp(carry + want, -1.5f, 1.5f);
    float out = carry > 0.5f ? 1.0f : carry < -0.5f ? -1.0f : 0.0f;
    carry -= out;
    return out;
  };
  float t = pulse(throttle, run_.throttleCarry), s = pulse(steer, run_.steerCarry);
  Input::SetKey(KeyCode::UpArrow, t > 0);
  Input::SetKey(KeyCode::DownArrow, t < 0);
  Input::SetKey(KeyCode::RightArrow, s > 0);
  Input::SetKey(KeyCode::LeftArrow, s < 0);
  run_.holding = true;
}

void Autopilot::Release() {
  if (!run_.holding) return;
  for (KeyCode key :
       {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::RightArrow, KeyCode::LeftArrow})
    Input::SetKey(key, false);
  run_.holding = false;
  run_.throttleCarry = run_.steerCarry = 0;
}

std::string Autopilot::Place() const {
  if (!run_.vehicle) return "no vehicle takes the player's keys";
  char line[160];
  std::snprintf(line, sizeof line, "%s at (%.0f, %.0f, %.0f)", run_.vehicle->Path().c_str(),
                double(run_.at.x), double(run_.at.y), double(run_.at.z));
  std::string out = line;
  try {
    const RoadNetwork& roads = RoadNetwork::Get(kNetwork);
    if (LanePoint on = roads.Locate(run_.at); on.lane >= 0) {
      std::snprintf(line, sizeof line, ", %.0f m along lane %s", double(on.along),
                    roads.lanes()[size_t(on.lane)].name.c_str());
      out += line;
    }
  } catch (const RoadNetworkError&) {
  }
  if (run_.target) {
    std::snprintf(line, sizeof line, ", %.0f m from the %s %s",
                  double(Vector3::Distance(run_.at, run_.target->position)),
                  LevelTargets::Name(run_.target->kind),
                  run_.target->object ? run_.target->object->Path().c_str() : "(gone)");
    out += line;
  }
  return out;
}

std::string Autopilot::Report() const {
  std::string out = "mode " + std::to_string(ModeManager::modeNo) + ", level record " +
                    std::to_string(GameManager::Instance().CurrentLevel) + ": ";
  if (!run_.outcome.empty()) out += run_.outcome + " ended the run; ";
  out += Place();
  if (!run_.target) return out + "; the level showed nothing to reach";
  return out + ", after " + std::to_string(run_.recoveries) + " recoveries";
}
