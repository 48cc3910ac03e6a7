// SceneTransition.h — how the menu screens leave their scene: at once, or behind their
// loading panel after a short wait so the panel is seen.
#pragma once
#include <string>

#include "platform/runtime/Behaviour.h"

class SceneTransition {
public:
  static constexpr double kPanelSeconds = 0.22;  // how long the loading panel shows first

  // Shows `loadingPanel`, then loads `scene` kPanelSeconds of game time later; the wait
  // belongs to `screen`, so it ends with the screen's scene.
  static void Delayed(Behaviour& screen, GameObject* loadingPanel, std::string scene);

private:
  static Routine LoadAfterPanel(std::string scene);
};
