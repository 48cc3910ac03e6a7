// LoadingScript.h — the gameplay loading screen (the scene "LoadingScene"): a rectangle banner
// while the level gets ready, then the description screen.
#pragma once
#include "platform/runtime/Behaviour.h"

class LoadingScript : public Behaviour {
public:
  static void Describe(TypeBuilder<LoadingScript>&) {}

protected:
  void Start() override;

private:
  Routine LoadGamePlay();
};
