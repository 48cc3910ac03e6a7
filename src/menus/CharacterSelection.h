// CharacterSelection.h — the character screen and its browsing index.
#pragma once
#include "platform/runtime/Behaviour.h"

class CharacterSelection : public Behaviour {
public:
  static inline int CurrentPlayer = 0;  // browsing index; survives scene loads

  static void Describe(TypeBuilder<CharacterSelection>&) {}
};
