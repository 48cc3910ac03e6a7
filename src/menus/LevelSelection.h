// LevelSelection.h — one button per level: the unlocked ones can be picked, and the pick is
// the level the game plays next.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Button.h"

class LevelSelection : public Behaviour {
public:
  std::string PreviousSceneName;  // loaded by LoadPreviousLevel
  std::string NextSceneName;      // loaded by LoadNextLevel
  ObjectRef<GameObject> LoadingPanel;
  std::vector<ObjectRef<Button>> Levels;  // button i is level i; each has a "Selecter" child
  bool CurrentLevelChecks = false;        // force the unlock state at every opening
  int CurrentLevel = 0;                   // the unlock state to force

  void PlayLevel(int Level);
  void LoadNextLevel();
  void LoadPreviousLevel();
  void WatchAdsFunction();

  static void Describe(TypeBuilder<LevelSelection>& t) {
    t.Field<&LevelSelection::PreviousSceneName>("PreviousSceneName")
        .Field<&LevelSelection::NextSceneName>("NextSceneName")
        .Field<&LevelSelection::LoadingPanel>("LoadingPanel")
        .Field<&LevelSelection::Levels>("Levels")
        .Field<&LevelSelection::CurrentLevelChecks>("CurrentLevelChecks")
        .Field<&LevelSelection::CurrentLevel>("CurrentLevel")
        .Method<&LevelSelection::PlayLevel>("PlayLevel")
        .Method<&LevelSelection::LoadNextLevel>("LoadNextLevel")
        .Method<&LevelSelection::LoadPreviousLevel>("LoadPreviousLevel")
        .Method<&LevelSelection::WatchAdsFunction>("WatchAdsFunction");
  }

protected:
  void Start() override;
};
