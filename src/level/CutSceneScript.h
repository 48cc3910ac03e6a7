// CutSceneScript.h — fills a cut-scene with one bystander group, drawn at random, and the
// level's enemy character.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"

class CutSceneScript : public Behaviour {
public:
  std::vector<ObjectRef<GameObject>> PeopleRandom;    // bystander groups
  std::vector<ObjectRef<GameObject>> EnemyCharacter;  // by level

  static void Describe(TypeBuilder<CutSceneScript>& t) {
    t.Field<&CutSceneScript::PeopleRandom>("PeopleRandom")
        .Field<&CutSceneScript::EnemyCharacter>("EnemyCharacter");
  }

protected:
  void Start() override;
};
