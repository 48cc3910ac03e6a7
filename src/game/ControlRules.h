// ControlRules.h — every control does something: each button is bound, each bound operation
// that takes an argument is given one, and the screens whose controls click have a
// button-sound player to click with.
#pragma once
#include "game/BuiltScene.h"
#include "game/DataProblems.h"

class ControlRules {
public:
  static void Check(const SceneSet& scenes, DataProblems& problems);

private:
  static void CheckBindings(const BuiltScene& scene, Component& component, DataProblems& problems);
  static void CheckButtonSound(const BuiltScene& scene, DataProblems& problems);
};
