// Autopilot.h — the testers' driver. It plays the loaded level as a player would, through the
// keys the player's vehicle reads: it answers the level's prompts (closes the mission card,
// presses the briefing's start button, accepts a free-ride task), picks what the level shows
// it must reach (LevelTargets), finds the way there on the city's roads, steers along it,
// keeps the speed the next bend allows, brakes for whatever stands in its way, rams an enemy
// car again and again, and backs off and tries again when it is stuck.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/LevelTargets.h"
#include "platform/roads/RoadNetwork.h"
#include "platform/roads/SpeedPlan.h"
#include "platform/runtime/Runtime.h"

class Behaviour;

// What a vehicle allows the autopilot: its steering geometry and its pace.
struct VehicleHandling {
  float maxSteerAngle = 30;  // degrees at full steer, standing
  float steerFalloff = 0;    // m/s at which full steer turns half as far; 0: never less
  float wheelBase = 2.6f;    // m
  float speed = 0;           // m/s now, negative in reverse
  float topSpeed = 0;        // m/s the vehicle can reach
  bool motorbike = false;    // a bike throws its rider when it strikes something hard
  DrivingLimits limits;

  static std::optional<VehicleHandling> Of(const Behaviour* vehicle);  // none: not drivable
};

class Autopilot : public FrameSystem {
public:
  static Autopilot& Get();  // the current runtime's

  void SetOn(bool on);
  bool on() const { return on_; }

  // Game seconds from the briefing's start (or from switching on, when the level was under
  // way) to the moment the level was won and its clock stopped; none yet.
  std::optional<double> goalSeconds() const { return run_.goalSeconds; }
  bool complete() const;                                // the level-complete panel shows
  bool ended() const { return !run_.outcome.empty(); }  // a failure or time-out card shows
  double seconds() const { return run_.elapsed; }       // since switched on
  // Where the vehicle is and what it is after, for a failure message.
  std::string Report() const;

  void FixedStep(float dt) override;
  void Tween(float dt) override;  // each frame: the prompts, which a paused level shows too
  void Clear() override;

private:
  enum class Manoeuvre { Drive, Reverse };

  void Plan(const Behaviour& vehicle);
  // A thief or gang car ahead on its own way: that way, up to it.
  bool FollowTrail(Vector3 at, Vector3 heading);
  DrivingLimits Limits(const VehicleHandling& handling) const;  // for what it is after
  void Steer(const Behaviour& vehicle, const VehicleHandling& handling);
  float WantedSpeed(const Behaviour& vehicle, const VehicleHandling& handling);
  float ClearAhead(const Behaviour& vehicle, float reach);  // m to the first thing in the way
  // A moving car is about to cross the way just in front: a rider waits for it to pass.
  bool CrossingAhead(const Behaviour& vehicle, float speed) const;
  std::string Place() const;  // the vehicle, where it is and how far from its target
  Vector3 Aim(Vector3 from, float lookAhead) const;
  void AvoidTheWayAhead();
  void Hold(float throttle, float steer);
  void Release();

  bool on_ = false;
  struct Run {
    double elapsed = 0;
    std::optional<double> started, goalSeconds;
    std::string outcome;  // a card other than the complete one that ended the run

    ObjectRef<GameObject> vehicle;  // last driven, and where it was then
    Vector3 at;
    ObjectRef<GameObject> blocker;  // what stood in the way last
    bool blocked = false;           // and kept the vehicle standing
    ObjectRef<GameObject> nudged;   // the vehicle being pushed past
    double nudgeLeft = 0;
    Vector3 lastRecovery{1e9f, 0, 0};             // where it last backed off
    std::vector<std::pair<int, double>> avoided;  // lanes left alone, until when
    std::vector<ObjectRef<GameObject>> traffic;   // the city's cars, for a rider to watch
    std::optional<LevelTarget> target;
    Vector3 targetVelocity;
    std::vector<Vector3> path;
    std::vector<float> speeds;
    size_t progress = 0;   // the path point the vehicle passed last
    bool direct = false;   // heading straight for the target, off the lanes
    bool offPath = false;  // strayed from the path: find the way again
    Vector3 plannedTo;     // where the target stood when the path was found
    double planAge = 0;

    Manoeuvre manoeuvre = Manoeuvre::Drive;
    double manoeuvreLeft = 0;
    double stuckFor = 0;
    int recoveries = 0;
    float reverseSteer = 0;
    float rammedFill = 2;   // the enemy's bar when last looked at
    double pressedFor = 0;  // pressed against the enemy with no hit

    float throttleCarry = 0, steerCarry = 0;  // what the on-off keys owe of a part press
    bool holding = false;
  } run_;
};
