// TableRules.h — the designers' tables are as long as the code indexes them: one entry per
// character, per level and per play mode, the fixed missions' level records, twenty tasks,
// and each level button marked and bound to its own level.
#pragma once
#include "game/BuiltScene.h"
#include "game/DataProblems.h"

class TableRules {
public:
  static constexpr int kCharacters = 7;     // unlockAllHelicopter owns the first seven
  static constexpr int kLevels = 20;        // level buttons: levels 0..19
  static constexpr int kLevelRecords = 22;  // and the fixed missions' records 20 and 21
  static constexpr int kTasks = 20;         // the free-roaming task objects
  static constexpr int kModes = 4;

  static void Check(const SceneSet& scenes, DataProblems& problems);

private:
  static void CheckMenus(const BuiltScene& scene, DataProblems& problems);
  static void CheckLevel(const BuiltScene& scene, int characters, int levels,
                         DataProblems& problems);
  static void CheckDescription(const BuiltScene& scene, int levels, DataProblems& problems);
};
