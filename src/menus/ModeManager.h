// ModeManager.h — the mode selection screen and the chosen play mode.
#pragma once
#include "platform/runtime/Behaviour.h"

class ModeManager : public Behaviour {
public:
  static inline int modeNo = 0;  // 0..3; survives scene loads, never persisted

  static void Describe(TypeBuilder<ModeManager>&) {}
};
