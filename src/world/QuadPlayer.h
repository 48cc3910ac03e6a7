// QuadPlayer.h — shows the chosen character's model and hides the others.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"

class QuadPlayer : public Behaviour {
public:
  std::vector<ObjectRef<GameObject>> PlayerObj;  // one model per character index

  static void Describe(TypeBuilder<QuadPlayer>& t) { t.Field<&QuadPlayer::PlayerObj>("PlayerObj"); }

protected:
  void Start() override;
};
