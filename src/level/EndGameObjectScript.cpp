/*
 * Activates one entry in each of four tables when the object starts. The enemy entries are found
 * through the Instance references that EnemyRandomCharacterSelect and EnemySelect set in their own
 * Start, so both must have started earlier.
 */
#include "level/EndGameObjectScript.h"

#include "level/EnemyRandomCharacterSelect.h"
#include "level/EnemySelect.h"
#include "platform/runtime/TableEntry.h"
#include "progress/GameManager.h"

void EndGameObjectScript::Start() {
  int player = GameManager::Instance().CurrentPlayer;
  TableEntry(PlayerCharacter, player, "PlayerCharacter")->SetActive(true);
  TableEntry(PlayerVehical, player, "PlayerVehical")->SetActive(true);
  int enemyCharacter = EnemyRandomCharacterSelect::Instance->Value;
  TableEntry(EnemyCharacter, enemyCharacter, "EnemyCharacter")->SetActive(true);
  int enemyVehicle = TableEntry(EnemySelect::Instance->enemydetail, player, "enemydetail").Index;
  TableEntry(EnemyVehical, enemyVehicle, "EnemyVehical")->SetActive(true);
}
