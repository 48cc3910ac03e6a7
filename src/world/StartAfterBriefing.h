// StartAfterBriefing.h — holds a level's opening back until the player has read its briefing:
// the object it starts is shown once every briefing card is closed, and only once.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"

class StartAfterBriefing : public Behaviour {
public:
  std::vector<ObjectRef<GameObject>> cards;  // the briefing cards open at the level's start
  ObjectRef<GameObject> opening;             // shown when they are all closed

  static void Describe(TypeBuilder<StartAfterBriefing>& t) {
    t.Field<&StartAfterBriefing::cards>("cards").Field<&StartAfterBriefing::opening>("opening");
  }

protected:
  void Update() override;

private:
  bool started_ = false;
};
