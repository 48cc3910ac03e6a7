// ButtonSound.h — the click that most menu controls play first. A scene without a
// button-sound player stays silent rather than losing the press.
#pragma once
#include "services/SoundScript.h"

inline void PlayButtonSound() {
  if (SoundScript* sound = SoundScript::Instance.get()) sound->PressButton(0);
}
