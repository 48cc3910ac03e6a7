/*
 * Plays one entry of a sound table through the audio source found at start, ignoring numbers
 * outside the table and entries without a clip.
 */
#include "services/SoundScript.h"

#include "progress/Preferences.h"

void SoundScript::Start() {
  audiosource = GetComponent<AudioSource>();
  Instance = this;
}

void SoundScript::PressButton(int ID) {
  if (ID < 0 || size_t(ID) >= soundclass.size()) return;
  if (Preferences::Instance().Sound() != 0) return;
  const SoundSubClass& sound = soundclass[size_t(ID)];
  if (!sound.SoundClip) return;
  audiosource->clip = sound.SoundClip;
  audiosource->Play();
}
