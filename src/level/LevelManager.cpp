/*
 * Start looks up the briefing, objective and spawn point by play mode and zero-based level, and
 * places the chosen player. The briefing buttons then stop and restart game time. Respawns reuse
 * the level number that Start stored.
 */
#include "level/LevelManager.h"

#include "menus/CharacterSelection.h"
#include "menus/ModeManager.h"
#include "platform/runtime/TableEntry.h"
#include "progress/GameManager.h"

namespace {
void MoveTo(const ObjectRef<GameObject>& object, const ObjectRef<GameObject>& point) {
  object->transform()->setPosition(point->transform()->position());
  object->transform()->setRotation(point->transform()->rotation());
}
}  // namespace

void LevelManager::Awake() {
  Instance = this;
}

void LevelManager::Start() {
  // The level being played, not the highest unlocked one: a replayed level shows its own
  // objective and briefing.
  int level = GameManager::Instance().CurrentLevel;
  // Level 0 is stored as 1, and SpawnPlayer subtracts 1 to read entry 0.
  curLevel = level + 1;
  ModeClass& mode = TableEntry(modes, ModeManager::modeNo, "modes");
  panelMission->SetActive(true);
  instructionText->text = TableEntry(mode.Instructions, level, "Instructions");
  TableEntry(mode.NlevelClObj, level, "NlevelClObj")->SetActive(true);
  MoveTo(TableEntry(Player, CharacterSelection::CurrentPlayer, "Player"),
         TableEntry(mode.SpawnPoints, level, "SpawnPoints"));
}

void LevelManager::btnCloseBriefing() {
  panelMission->SetActive(false);
  // Restores full speed, whatever the scale was before.
  Time::timeScale = 1;
}

void LevelManager::btnOpenBriefing() {
  panelMission->SetActive(true);
  Time::timeScale = 0;
}

void LevelManager::SpawnPlayer(ObjectRef<GameObject> player) {
  if (!player || !respawnPlayer) return;
  // Start must have run: until then curLevel is 0 and the index -1.
  MoveTo(player, TableEntry(playerSpawns, curLevel - 1, "playerSpawns"));
}
