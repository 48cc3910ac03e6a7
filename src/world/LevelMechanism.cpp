#include "world/LevelMechanism.h"

#include "level/LevelManager.h"
#include "platform/vehicles/MotorbikeCamera.h"
#include "platform/vehicles/SplineMover.h"
#include "presentation/AutoType2.h"
#include "presentation/Fader2.h"
#include "world/LookAtTarget.h"
#include "world/SceneLookup.h"

void LevelMechanism::Start() {
  if (auto* typewriter = Expect<AutoType2>(this, RuntimeInst.get()))
    typewriter->PrintMessage(message, 2);
  StartCoroutine("startChasing");
  // The thief's look is optional scene dressing.
  if (TheifBodyMat && TheifBodyTexture) TheifBodyMat->setMainTexture(TheifBodyTexture);
  if (TheifBikeMat && TheifBikeTexture) TheifBikeMat->setMainTexture(TheifBikeTexture);
  BikeControls->SetActive(false);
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
  Transform* pointer = PoliceBike->transform()->GetChild(0)->GetChild(10);
  if (auto* look = Expect<LookAtTarget>(this, pointer->gameObject()))
    look->Target = TheifVehicle->transform();
  PoliceCam->SetActive(true);
  if (auto* camera = Expect<MotorbikeCamera>(this, PoliceCam.get()))
    camera->target = PoliceBike->transform();
}
