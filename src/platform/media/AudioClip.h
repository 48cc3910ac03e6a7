// AudioClip.h — a sound asset, named in data.
#pragma once
#include "platform/runtime/Asset.h"

class AudioClip : public Asset {
public:
  static constexpr const char* kKind = "audio clip";
  float length = 0;  // seconds
};
