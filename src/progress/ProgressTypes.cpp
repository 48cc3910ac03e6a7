#include "progress/ProgressTypes.h"

#include "platform/runtime/ClassState.h"
#include "progress/GameManager.h"

void RegisterProgressTypes(TypeRegistry&) {
  GameManager& gm = GameManager::Instance();
  ClassState::Register("GameManager.CurrentPlayer", gm.CurrentPlayer);
  ClassState::Register("GameManager.CurrentLevel", gm.CurrentLevel);
}
