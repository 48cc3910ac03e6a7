// SceneGraphRules.h — the scene graph holds together: every scene that the code or a
// scene-name setting loads exists, each screen's scene holds its screen, and the services and
// the city are there before anything reaches for them.
#pragma once
#include "game/BuiltScene.h"
#include "game/DataProblems.h"

class SceneGraphRules {
public:
  static void Check(const SceneSet& scenes, DataProblems& problems);

private:
  static void CheckSettings(const SceneSet& scenes, DataProblems& problems);
  static void CheckSceneFields(const SceneSet& scenes, DataProblems& problems);
  static void CheckScreens(const SceneSet& scenes, DataProblems& problems);
  static void CheckPersistentObjects(const SceneSet& scenes, DataProblems& problems);
};
