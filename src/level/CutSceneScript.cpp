/*
 * Activates one random group, if there are any, and the enemy entry for the current level; the
 * other entries stay as they were.
 */
#include "level/CutSceneScript.h"

#include "platform/runtime/Random.h"
#include "platform/runtime/TableEntry.h"
#include "progress/GameManager.h"

void CutSceneScript::Start() {
  if (!PeopleRandom.empty()) {
    int group = Random::Range(0, int(PeopleRandom.size()));
    PeopleRandom[size_t(group)]->SetActive(true);
  }
  TableEntry(EnemyCharacter, GameManager::Instance().CurrentLevel, "EnemyCharacter")
      ->SetActive(true);
}
