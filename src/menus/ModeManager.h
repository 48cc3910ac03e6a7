// ModeManager.h — the mode selection screen and the chosen play mode.
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Button.h"

class ModeManager : public Behaviour {
public:
  static inline int modeNo = 0;  // 0..3; survives scene loads, never persisted

  ObjectRef<Button> next;  // the next control, usable once a mode is picked

  void Mode(int no);
  void Next();
  void Back();
  void ShowRewarded();

  static void Describe(TypeBuilder<ModeManager>& t) {
    t.Field<&ModeManager::next>("next")
        .Method<&ModeManager::Mode>("Mode")
        .Method<&ModeManager::Next>("Next")
        .Method<&ModeManager::Back>("Back")
        .Method<&ModeManager::ShowRewarded>("ShowRewarded");
  }

protected:
  void Awake() override;
};
