// LoadingScene.h — the start-up loading screen (it sits in "SampleScene"): offers the app-open
// advertisement, then leads on to the main menu.
#pragma once
#include "platform/runtime/Behaviour.h"

class LoadingScene : public Behaviour {
public:
  static void Describe(TypeBuilder<LoadingScene>&) {}

protected:
  void Start() override { StartCoroutine(LoadMainMenu()); }

private:
  Routine LoadMainMenu();
};
