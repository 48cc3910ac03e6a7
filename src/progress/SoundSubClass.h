// SoundSubClass.h — one button sound.
#pragma once
#include <string>

#include "platform/media/AudioClip.h"

struct SoundSubClass {
  std::string ClipName;           // a label, not read
  AssetRef<AudioClip> SoundClip;  // the clip to play

  static void Describe(TypeBuilder<SoundSubClass>& t) {
    t.Field<&SoundSubClass::ClipName>("ClipName").Field<&SoundSubClass::SoundClip>("SoundClip");
  }
};
