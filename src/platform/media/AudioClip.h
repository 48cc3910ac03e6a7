// AudioClip.h — a sound asset, named in data: a sound file, or a tone the game generates
// so that it ships without third-party sound files.
#pragma once
#include <string>

#include "platform/runtime/Asset.h"

class AudioClip : public Asset {
public:
  static constexpr const char* kKind = "audio clip";
  float length = 0;     // seconds
  std::string file;     // relative to the data folder; empty for a tone
  float frequency = 0;  // Hz, for a tone
};
