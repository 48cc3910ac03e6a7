#include "world/CoinScript.h"

#include "level/GameController.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Runtime.h"
#include "services/StoreManager.h"
#include "world/LVLCompleteTrigger.h"

namespace {
// From the goal on, the level's card is what it pays: a goal reached shows its closing
// cut-scene; the outcome, won or lost, runs with the countdown frozen until a revive.
bool LevelOver() {
  if (GameController::Instance->DieCheck) return true;
  for (GameObject* root : Runtime::Get().roots())
    if (root->activeInHierarchy())
      for (LVLCompleteTrigger* goal : root->GetComponentsInChildren<LVLCompleteTrigger>())
        if (goal->endCutScene && goal->endCutScene->activeInHierarchy()) return true;
  return false;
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
