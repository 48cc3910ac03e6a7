// LevelTargets.h — what the loaded level shows a player must reach, in the order a player
// takes them: a thief to catch, an enemy car whose health bar is not empty yet, the goal
// (the level's or an accepted task's), and the coins of a trail when there is no goal.
#pragma once
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

enum class TargetKind { Thief, Enemy, Goal, Coin };

struct LevelTarget {
  TargetKind kind = TargetKind::Goal;
  ObjectRef<GameObject> object;  // its root: what a sweep ahead may run into
  Vector3 position;
};

class LevelTargets {
public:
  // Every target of the kind the level asks for first, nothing when the level shows none.
  static std::vector<LevelTarget> Find();
  static const char* Name(TargetKind kind);  // "thief", "enemy", "goal", "coin"
};
