/*
 * Overwrites the first Text found under the info panel each time it is enabled.
 */
#include "world/TaskBrief.h"

#include "level/GameController.h"
#include "platform/ui/Text.h"

void TaskBrief::OnEnable() {
  ObjectRef<Text> strip = GameController::Instance->InfoPanel->GetComponentInChildren<Text>();
  strip->text = text;
}
