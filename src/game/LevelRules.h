// LevelRules.h — the levels can be played as they are written: each spawn stands on a lane and
// faces along it; each goal, coin and free-ride task has its volume reach a lane that a road
// leads to from where its level starts, and stands clear of the city's solid shapes; each
// countdown leaves a fifth to spare over the drive the autopilot's speed plan takes; each level
// holds what ends it, its parts are bound, the mission card of every mode shows the content and
// spawn the level controller uses, and the description screen plays each level's cut-scene where it
// starts, by a pavement.
#pragma once
#include "game/BuiltScene.h"
#include "game/DataProblems.h"
#include "platform/roads/RoadNetwork.h"

class LevelRules {
public:
  static constexpr const char* kNetwork = "city";  // the roads every level is driven on
  static constexpr float kOnLane = 1.0f;           // m a spawn may stand off its lane's line
  static constexpr float kFacing = 20.0f;          // degrees a spawn may turn from its lane
  static constexpr float kCarHalfWidth = 1.0f;     // m: a volume this near a lane is driven into
  static constexpr float kTimeMargin = 1.2f;       // a countdown over the drive it times
  static constexpr float kSamePlace = 0.5f;        // m between spawns that count as one
  static constexpr float kCutSceneReach = 50.0f;   // m from a level's spawn its cut-scene plays
  static constexpr float kStopToPavement = 8.0f;   // m from its actor's stop to a pavement

  // The level scenes against the city's road network (a network that cannot be read is one
  // problem, and the road rules are left out).
  static void Check(const SceneSet& scenes, DataProblems& problems);
  static void Check(const SceneSet& scenes, const RoadNetwork& roads, DataProblems& problems);
};
