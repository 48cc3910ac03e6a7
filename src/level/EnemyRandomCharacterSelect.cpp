/*
 * Publishes itself as Instance, then activates the entry Value picks.
 */
#include "level/EnemyRandomCharacterSelect.h"

#include "platform/runtime/TableEntry.h"

void EnemyRandomCharacterSelect::Start() {
  Instance = this;
  TableEntry(EnemyCharacter, Value, "EnemyCharacter")->SetActive(true);
}
