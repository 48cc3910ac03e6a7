// LevelManager.h — a level set-up by play mode and the level being played: the mission
// briefing, the level's objective, where the chosen player starts, and the respawn that chase
// levels use.
#pragma once
#include <vector>

#include "level/LevelRecords.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"

class LevelManager : public Behaviour {
public:
  static inline ObjectRef<LevelManager> Instance;

  std::vector<ObjectRef<GameObject>> Player;        // by the character screen's index
  bool respawnPlayer = false;                       // SpawnPlayer moves the player
  std::vector<ObjectRef<GameObject>> playerSpawns;  // respawn points, by level
  ObjectRef<Text> instructionText;
  ObjectRef<GameObject> panelMission;  // the briefing panel
  std::vector<ModeClass> modes;        // by play mode

  void btnCloseBriefing();
  void btnOpenBriefing();
  // Puts `Player` back at the respawn point of the level, when respawning is on.
  void SpawnPlayer(ObjectRef<GameObject> Player);

  static void Describe(TypeBuilder<LevelManager>& t) {
    t.Field<&LevelManager::Player>("Player")
        .Field<&LevelManager::respawnPlayer>("respawnPlayer")
        .Field<&LevelManager::playerSpawns>("playerSpawns")
        .Field<&LevelManager::instructionText>("instructionText")
        .Field<&LevelManager::panelMission>("panelMission")
        .Field<&LevelManager::modes>("modes")
        .Method<&LevelManager::btnCloseBriefing>("btnCloseBriefing")
        .Method<&LevelManager::btnOpenBriefing>("btnOpenBriefing")
        .Method<&LevelManager::SpawnPlayer>("SpawnPlayer");
  }

protected:
  void Awake() override;
  void Start() override;

private:
  int curLevel = 0;  // the level number the start used (from 1); respawns use it too
};
