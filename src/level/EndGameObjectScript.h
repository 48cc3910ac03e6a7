// EndGameObjectScript.h — fills the end cut-scene with the player's character and vehicle and
// the enemy's, the first time the cut-scene is shown.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"

class EndGameObjectScript : public Behaviour {
public:
  std::vector<ObjectRef<GameObject>> PlayerCharacter;  // by chosen character
  std::vector<ObjectRef<GameObject>> PlayerVehical;    // by chosen character
  std::vector<ObjectRef<GameObject>> EnemyVehical;     // by the enemy record's Index
  std::vector<ObjectRef<GameObject>> EnemyCharacter;   // by the enemy character's Value

  static void Describe(TypeBuilder<EndGameObjectScript>& t) {
    t.Field<&EndGameObjectScript::PlayerCharacter>("PlayerCharacter")
        .Field<&EndGameObjectScript::PlayerVehical>("PlayerVehical")
        .Field<&EndGameObjectScript::EnemyVehical>("EnemyVehical")
        .Field<&EndGameObjectScript::EnemyCharacter>("EnemyCharacter");
  }

protected:
  void Start() override;
};
