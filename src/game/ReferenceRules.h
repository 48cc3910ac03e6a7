// ReferenceRules.h — the game's screens and level components have every object they work
// with: a reference left empty in a scene would fail the first time it is used.
#pragma once
#include "game/BuiltScene.h"
#include "game/DataProblems.h"

class ReferenceRules {
public:
  static void Check(const SceneSet& scenes, DataProblems& problems);
};
