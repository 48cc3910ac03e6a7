// EnemySelect.h — shows the enemy the chosen character faces; the end cut-scene reads which
// enemy vehicle goes with it.
#pragma once
#include <vector>

#include "level/LevelRecords.h"
#include "platform/runtime/Behaviour.h"

class EnemySelect : public Behaviour {
public:
  static inline ObjectRef<EnemySelect> Instance;

  std::vector<EnemyDetail> enemydetail;  // by chosen character

  static void Describe(TypeBuilder<EnemySelect>& t) {
    t.Field<&EnemySelect::enemydetail>("enemydetail");
  }

protected:
  void Start() override;
};
