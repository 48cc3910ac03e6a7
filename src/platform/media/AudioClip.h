// AudioClip.h — a sound asset, named in data: a sound file, a tone, or one of the sounds the
// game makes in code (ClipSynth), so that it ships without third-party sound files.
#pragma once
#include <string>

#include "platform/runtime/Asset.h"

class AudioClip : public Asset {
public:
  static constexpr const char* kKind = "audio clip";
  float length = 0;     // seconds
  std::string file;     // relative to the data folder; empty for a tone
  float frequency = 0;  // Hz, for a tone
  std::string synth;    // the ClipSynth sound; empty for a tone or a file
};
