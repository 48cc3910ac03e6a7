// EnemyRandomCharacterSelect.h — shows the enemy character chosen by `Value`; the end
// cut-scene shows the same one.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"

class EnemyRandomCharacterSelect : public Behaviour {
public:
  static inline ObjectRef<EnemyRandomCharacterSelect> Instance;

  std::vector<ObjectRef<GameObject>> EnemyCharacter;
  int Value = 0;  // which of them is shown

  static void Describe(TypeBuilder<EnemyRandomCharacterSelect>& t) {
    t.Field<&EnemyRandomCharacterSelect::EnemyCharacter>("EnemyCharacter")
        .Field<&EnemyRandomCharacterSelect::Value>("Value");
  }

protected:
  void Start() override;
};
