#include "world/CoinScript.h"

#include "level/GameController.h"
#include "platform/physics/Collider.h"
#include "services/StoreManager.h"

namespace {
// From the goal on, the level's card is what it pays: the level is won once its goal is
// reached; a loss runs with the countdown frozen until a revive.
bool LevelOver() {
  const GameController& level = *GameController::Instance;
  return level.LevelCompleted || level.DieCheck;
}
}  // namespace

void CoinScript::OnTriggerEnter(Collider* other) {
  if (!other->CompareTag("vehicle") || LevelOver()) return;
  StoreManager::Instance->CoinReward();
  GameController::Instance->CoinSound();
  coin->SetActive(false);
  if (auto* volume = GetComponent<BoxCollider>()) volume->setEnabled(false);
  StartCoroutine("delay");
}

Routine CoinScript::delay() {
  co_await WaitForSeconds(respawanTime);
  if (auto* volume = GetComponent<BoxCollider>()) volume->setEnabled(true);
  coin->SetActive(true);
}
