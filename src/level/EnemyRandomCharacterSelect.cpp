#include "level/EnemyRandomCharacterSelect.h"

#include "level/TableEntry.h"

void EnemyRandomCharacterSelect::Start() {
  Instance = this;
  TableEntry(EnemyCharacter, Value, "EnemyCharacter")->SetActive(true);
}
