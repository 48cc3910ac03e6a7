/*
 * Reacts to the player's vehicle by starting a timed routine, which hides the instruction again
 * before asking the surviving shop for the coin reward.
 */
#include "world/AdInFreeMode.h"

#include "platform/physics/Collider.h"
#include "services/StoreManager.h"

void AdInFreeMode::OnTriggerEnter(Collider* other) {
  if (!other->CompareTag("vehicle")) return;
  instruction->SetActive(true);
  StartCoroutine("delayInAd");
}

Routine AdInFreeMode::delayInAd() {
  co_await WaitForSeconds(5);
  instruction->SetActive(false);
  StoreManager::Instance->ShowRewardedWithText(StoreManager::kRewardCoins,
                                               "200 Coins Added to Your Inventory");
}
