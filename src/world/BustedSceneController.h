// BustedSceneController.h — shows the "busted" cut-scene of a capture in place of the chase,
// and completes the level once it has played.
#pragma once
#include "platform/runtime/Behaviour.h"

class BustedSceneController : public Behaviour {
public:
  static inline ObjectRef<BustedSceneController> Instance;  // the scene's controller

  ObjectRef<GameObject> BustedScene;  // one child per variant; the city area may replace it
  ObjectRef<GameObject> PoliceBike, PoliceCam, TheifVehicle;  // hidden for the cut-scene

  // Shows variant `id` of the cut-scene instead of the chase.
  void Busted(int id);
  // The end of a pursuit: the level controller's level-complete sequence.
  void GameComplete();

  static void Describe(TypeBuilder<BustedSceneController>& t) {
    t.Field<&BustedSceneController::BustedScene>("BustedScene")
        .Field<&BustedSceneController::PoliceBike>("PoliceBike")
        .Field<&BustedSceneController::PoliceCam>("PoliceCam")
        .Field<&BustedSceneController::TheifVehicle>("TheifVehicle")
        .Method<&BustedSceneController::Busted>("Busted")
        .Method<&BustedSceneController::GameComplete>("GameComplete");
  }

  static constexpr float kCutSceneSeconds = 6;  // from the cut-scene to the level's end

protected:
  void Awake() override { Instance = this; }
};
