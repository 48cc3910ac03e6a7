// RawImage.h — a texture drawn as it is: a named texture from data, or pixels made at run
// time (a downloaded icon), which the widget then keeps alive.
#pragma once
#include <memory>

#include "platform/media/Texture.h"
#include "platform/runtime/Asset.h"
#include "platform/ui/Graphic.h"

class RawImage : public Graphic {
public:
  AssetRef<Texture> texture;

  // A texture made at run time; the widget holds it until another one replaces it.
  void SetTexture(std::shared_ptr<Texture> made);

  static void Describe(TypeBuilder<RawImage>& t) {
    t.Inherit<Graphic>().Field<&RawImage::texture>("texture");
  }

private:
  std::shared_ptr<Texture> made_;
};
