/*
 * Swaps the chase objects for the cut-scene, then ends the level through a delayed call made by
 * method name.
 */
#include "world/BustedSceneController.h"

#include "level/GameController.h"

void BustedSceneController::Busted(int id) {
  // The variant is switched on before its parent, so both appear together.
  BustedScene->transform()->GetChild(id)->gameObject()->SetActive(true);
  PoliceBike->SetActive(false);
  PoliceCam->SetActive(false);
  TheifVehicle->SetActive(false);
  BustedScene->SetActive(true);
  Invoke("GameComplete", kCutSceneSeconds);
}

void BustedSceneController::GameComplete() {
  GameController::Instance->TaskComplete();
}
