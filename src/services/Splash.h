// Splash.h — the splash screen: five seconds, then the start-up loading screen.
#pragma once
#include "platform/runtime/Behaviour.h"

class Splash : public Behaviour {
public:
  static void Describe(TypeBuilder<Splash>& t) { t.Routine<&Splash::LoadNext>("LoadNext"); }

protected:
  void Start() override { StartCoroutine(LoadNext()); }

private:
  Routine LoadNext();
};
