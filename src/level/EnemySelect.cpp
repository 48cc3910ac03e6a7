/*
 * Publishes itself as Instance, then activates the enemy for the current player.
 */
#include "level/EnemySelect.h"

#include "platform/runtime/TableEntry.h"
#include "progress/GameManager.h"

void EnemySelect::Start() {
  Instance = this;
  TableEntry(enemydetail, GameManager::Instance().CurrentPlayer, "enemydetail")
      .Enemy->SetActive(true);
}
