/*
 * Adds CoinBalance to the registry and registers the run state's two indexes by name; the first
 * call to Instance creates GameManager if nothing has used it yet.
 */
#include "progress/ProgressTypes.h"

#include "platform/runtime/ClassState.h"
#include "platform/runtime/Reflection.h"
#include "progress/CoinBalance.h"
#include "progress/GameManager.h"

void RegisterProgressTypes(TypeRegistry& r) {
  r.Add<CoinBalance>();
  GameManager& gm = GameManager::Instance();
  ClassState::Register("GameManager.CurrentPlayer", gm.CurrentPlayer);
  ClassState::Register("GameManager.CurrentLevel", gm.CurrentLevel);
}
