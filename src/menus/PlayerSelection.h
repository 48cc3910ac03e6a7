// PlayerSelection.h — places a copy of one configured model at a fixed point, and replaces
// it with a fresh copy on next and previous.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "progress/PlayerProfile.h"

class PlayerSelection : public Behaviour {
public:
  ObjectRef<GameObject> PreviousButton;    // carried; no operation reads it
  ObjectRef<GameObject> NextButton;        // carried; no operation reads it
  ObjectRef<Transform> busTransform;       // where the copy stands
  std::vector<PlayerProfile> playersData;  // the models, by entry

  void Next();
  void Previous();

  static void Describe(TypeBuilder<PlayerSelection>& t) {
    t.Field<&PlayerSelection::PreviousButton>("PreviousButton")
        .Field<&PlayerSelection::NextButton>("NextButton")
        .Field<&PlayerSelection::busTransform>("busTransform")
        .Field<&PlayerSelection::playersData>("playersData")
        .Method<&PlayerSelection::Next>("Next")
        .Method<&PlayerSelection::Previous>("Previous");
  }

protected:
  void Start() override { Place(); }

private:
  void Replace();
  void Place();

  int playerID = 0;             // the entry placed; nothing changes it yet
  ObjectRef<GameObject> OnBus;  // the placed copy
};
