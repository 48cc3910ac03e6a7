// SettingScript.h — the settings panel's sound and music switches and their icons, kept in
// the progress store (0 = on, anything else = off).
#pragma once
#include "platform/media/AudioSource.h"
#include "platform/media/Sprite.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Image.h"

class SettingScript : public Behaviour {
public:
  ObjectRef<Image> SoundIcon;
  ObjectRef<Image> MusicIcon;
  AssetRef<Sprite> MusicOn;
  AssetRef<Sprite> MusicOff;
  AssetRef<Sprite> SoundOn;
  AssetRef<Sprite> SoundOff;
  ObjectRef<AudioSource> MusicAudioSource;  // the scene's music; may be left empty

  void SoundFunction();
  void MusicFunction();

  static void Describe(TypeBuilder<SettingScript>& t) {
    t.Field<&SettingScript::SoundIcon>("SoundIcon")
        .Field<&SettingScript::MusicIcon>("MusicIcon")
        .Field<&SettingScript::MusicOn>("MusicOn")
        .Field<&SettingScript::MusicOff>("MusicOff")
        .Field<&SettingScript::SoundOn>("SoundOn")
        .Field<&SettingScript::SoundOff>("SoundOff")
        .Field<&SettingScript::MusicAudioSource>("MusicAudioSource")
        .Method<&SettingScript::SoundFunction>("SoundFunction")
        .Method<&SettingScript::MusicFunction>("MusicFunction");
  }

protected:
  void Start() override;

private:
  void ShowMusic(bool on);
};
