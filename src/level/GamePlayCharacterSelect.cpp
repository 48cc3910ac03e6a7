/*
 * Hides all the character models before showing the chosen one, so whichever were left active in
 * the scene do not matter.
 */
#include "level/GamePlayCharacterSelect.h"

#include "platform/runtime/TableEntry.h"
#include "progress/GameManager.h"

void GamePlayCharacterSelect::Awake() {
  for (CharacterBody& body : character) body.Character->SetActive(false);
  TableEntry(character, GameManager::Instance().CurrentPlayer, "character")
      .Character->SetActive(true);
}

ObjectRef<Transform> GamePlayCharacterSelect::Rider() const {
  int chosen = GameManager::Instance().CurrentPlayer;
  // With three bodies, -1 or 3 gives an empty reference.
  if (chosen < 0 || size_t(chosen) >= character.size()) return {};
  return character[size_t(chosen)].BikeMan;
}
