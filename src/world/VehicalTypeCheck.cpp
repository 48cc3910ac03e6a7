/*
 * Fails the level through the game controller when a collider tagged Water meets this one; other
 * tags are ignored.
 */
#include "world/VehicalTypeCheck.h"

#include "level/GameController.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Log.h"

void VehicalTypeCheck::OnTriggerEnter(Collider* other) {
  if (!other->CompareTag("Water")) return;
  Debug::Log("Water!............");
  GameController::Instance->LevelFailedF();
}
