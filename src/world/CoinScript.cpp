#include "world/CoinScript.h"

#include "level/GameController.h"
#include "platform/physics/Collider.h"
#include "services/StoreManager.h"

void CoinScript::OnTriggerEnter(Collider* other) {
  if (!other->CompareTag("vehicle")) return;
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
