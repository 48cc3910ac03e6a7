/*
 * Searches for the enemy once; if none is found, Target keeps its earlier value.
 */
#include "world/LookAtTarget.h"

Routine LookAtTarget::FindEnemy() {
  co_await WaitForSeconds(1);
  if (GameObject* enemy = GameObject::FindWithTag("Enemy")) Target = enemy->transform();
}

void LookAtTarget::Update() {
  if (Transform* target = Target.get()) transform()->LookAt(target);
}
