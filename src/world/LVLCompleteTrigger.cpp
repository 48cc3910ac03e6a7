#include "world/LVLCompleteTrigger.h"

#include "level/GameController.h"
#include "platform/physics/Collider.h"

void LVLCompleteTrigger::OnTriggerEnter(Collider* other) {
  if (!other->CompareTag("Bike")) return;
  // Won here: the countdown must not run out during the cut-scene before the task completes.
  GameController::Instance->GoalReached();
  endCutScene->SetActive(true);
  StartCoroutine("delay");
}

Routine LVLCompleteTrigger::delay() {
  co_await WaitForSeconds(3);
  GameController::Instance->TaskComplete();
}
