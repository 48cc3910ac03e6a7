#include "world/LevelMechanism.h"

#include "level/GameController.h"
#include "level/LevelManager.h"
#include "platform/runtime/TableEntry.h"
#include "platform/vehicles/EngineSound.h"
#include "platform/vehicles/MotorbikeCamera.h"
#include "platform/vehicles/SplineMover.h"
#include "presentation/AutoType2.h"
#include "presentation/Fader2.h"
#include "progress/GameManager.h"
#include "world/SceneLookup.h"

namespace {
// The officer rides the police motorbike: the character's own vehicle, its camera and its
// controls are put away for the whole pursuit, so that nothing else takes the keys or stands
// on the road.
void PutAwayOwnVehicle() {
  GameController* level = GameController::Instance.get();
  if (!level) return;
  const VehicalClass& own =
      TableEntry(level->vehicalclass, GameManager::Instance().CurrentPlayer, "vehicalclass");
  for (GameObject* o : {own.VehicalObj.get(), own.CamObj.get(), own.Controller.get()})
    if (o) o->SetActive(false);
}
}  // namespace

void LevelMechanism::Start() {
  if (auto* typewriter = Expect<AutoType2>(this, RuntimeInst.get()))
    typewriter->PrintMessage(message, 2);
  StartCoroutine("startChasing");
  // The thief's look is optional scene dressing.
  if (TheifBodyMat && TheifBodyTexture) TheifBodyMat->setMainTexture(TheifBodyTexture);
  if (TheifBikeMat && TheifBikeTexture) TheifBikeMat->setMainTexture(TheifBikeTexture);
  BikeControls->SetActive(false);
  PutAwayOwnVehicle();
}

Routine LevelMechanism::startChasing() {
  co_await WaitForSeconds(4);
  Fader2::Instance->FadeMe(2);
  co_await WaitForSeconds(4);
  TheifVehicle->SetActive(true);
  if (!IsCarTheif)
    if (auto* path = Expect<SplineMover>(this, TheifVehicle.get())) path->ChangeSpeed(TheifSpeed);
  RobberyScene->SetActive(false);
  LevelManager::Instance->SpawnPlayer(PoliceBike);
  PoliceBike->SetActive(true);
  BikeControls->SetActive(true);
  pauseBtn->SetActive(true);
  coinsBar->SetActive(true);
  if (ThiefPointer)
    ThiefPointer->Target = TheifVehicle->transform();
  else
    Debug::LogError(Label() + ": ThiefPointer names no pointer to turn towards the thief");
  PoliceCam->SetActive(true);
  if (auto* camera = Expect<MotorbikeCamera>(this, PoliceCam.get()))
    camera->target = PoliceBike->transform();
  if (GameController* level = GameController::Instance.get()) {
    if (level->miniMap) level->miniMap->target = PoliceBike->transform();
  }
  // The siren wails for the chase only; the capture switches it off.
  if (auto* engine = PoliceBike->GetComponent<EngineSound>()) engine->siren = true;
}
