// Sprite.h — the picture of an image widget: a texture, whole.
#pragma once
#include "platform/media/Texture.h"
#include "platform/runtime/Asset.h"

class Sprite : public Asset {
public:
  static constexpr const char* kKind = "sprite";
  Texture* texture = nullptr;
};
