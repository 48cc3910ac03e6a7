/*
 * Flips the stored sound and music switches and keeps the icons and the playing music in step with
 * them, at start and after a press.
 */
#include "menus/SettingScript.h"

#include "progress/Preferences.h"
#include "services/ButtonSound.h"

void SettingScript::Start() {
  SoundIcon->sprite = Preferences::Instance().Sound() != 0 ? SoundOff : SoundOn;
  ShowMusic(Preferences::Instance().Music() == 0);
}

void SettingScript::SoundFunction() {
  // The click comes first, so switching sound off is the last one heard.
  PlayButtonSound();
  Preferences p = Preferences::Instance();
  // A stored value other than 0 is off, so it turns on and 0 is written; 0 becomes 1.
  bool turnOn = p.Sound() != 0;
  p.SetSound(turnOn ? 0 : 1);
  SoundIcon->sprite = turnOn ? SoundOn : SoundOff;
}

void SettingScript::MusicFunction() {
  PlayButtonSound();
  Preferences p = Preferences::Instance();
  bool turnOn = p.Music() != 0;
  p.SetMusic(turnOn ? 0 : 1);
  ShowMusic(turnOn);
}

void SettingScript::ShowMusic(bool on) {
  if (AudioSource* music = MusicAudioSource.get()) {
    if (on) {
      music->Play();
    } else {
      music->Stop();
    }
  }
  MusicIcon->sprite = on ? MusicOn : MusicOff;
}
