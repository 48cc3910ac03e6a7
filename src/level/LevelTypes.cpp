/*
 * Registers the level's component types, then gives the platform's vehicle code two lookups: the
 * chosen vehicle's transform and the chosen character's index. Both follow the run state's
 * CurrentPlayer, and the first yields null when there is no controller, no matching entry or no
 * vehicle.
 */
#include "level/LevelTypes.h"

#include "level/BikeSwitch.h"
#include "level/CutSceneScript.h"
#include "level/EndGameObjectScript.h"
#include "level/EnemyRandomCharacterSelect.h"
#include "level/EnemySelect.h"
#include "level/EnvironmentScript.h"
#include "level/GameController.h"
#include "level/GamePlayCharacterSelect.h"
#include "level/KeyPressPaused.h"
#include "level/LevelManager.h"
#include "level/MissionUI.h"
#include "platform/vehicles/PlayerVehicle.h"
#include "progress/GameManager.h"

namespace {
// The chosen character's vehicle of the loaded level's controller.
Transform* ChosenVehicle() {
  GameController* level = GameController::Instance.get();
  if (!level) return nullptr;
  // A negative index turns into a huge size_t, so the one comparison below rejects both ends of
  // the range.
  size_t chosen = size_t(GameManager::Instance().CurrentPlayer);
  if (chosen >= level->vehicalclass.size()) return nullptr;
  GameObject* vehicle = level->vehicalclass[chosen].VehicalObj.get();
  return vehicle ? vehicle->transform() : nullptr;
}
}  // namespace

void RegisterLevelTypes(TypeRegistry& r) {
  r.Add<GameController>()
      .Add<EnvironmentScript>()
      .Add<MissionUI>()
      .Add<EndGameObjectScript>()
      .Add<KeyPressPaused>()
      .Add<BikeSwitch>()
      .Add<GamePlayCharacterSelect>()
      .Add<EnemySelect>()
      .Add<EnemyRandomCharacterSelect>()
      .Add<CutSceneScript>()
      .Add<LevelManager>();
  // Functions are handed over rather than values, so each call looks up the choice of that moment.
  PlayerVehicle::SetSources(ChosenVehicle, [] { return GameManager::Instance().CurrentPlayer; });
}
