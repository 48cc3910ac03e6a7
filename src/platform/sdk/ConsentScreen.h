// ConsentScreen.h — the local consent service's form on screen, over the game, with its two
// answers.
#pragma once
#include "platform/runtime/Behaviour.h"

class ConsentScreen : public Behaviour {
public:
  void Accept();
  void Decline();

  static void Describe(TypeBuilder<ConsentScreen>& t) {
    t.Method<&ConsentScreen::Accept>("Accept").Method<&ConsentScreen::Decline>("Decline");
  }
};
