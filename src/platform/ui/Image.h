// Image.h — a sprite drawn in a colour, whole or filled to a fraction (health and stat bars).
#pragma once
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"
#include "platform/runtime/Asset.h"
#include "platform/ui/Graphic.h"

enum class ImageType { Simple, Filled };

class Image : public Graphic {
public:
  AssetRef<Sprite> sprite;                  // none draws a plain rectangle in the colour
  ImageType imageType = ImageType::Simple;  // Filled draws fillAmount of the sprite
  AssetRef<Material> material;  // when set, its main texture is drawn, slid by its offset

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f);  // clamped to 0..1

  static void Describe(TypeBuilder<Image>& t) {
    t.Inherit<Graphic>()
        .Field<&Image::sprite>("sprite")
        .Field<&Image::imageType>("imageType")
        .Field<&Image::material>("material")
        .Property<&Image::fillAmount, &Image::setFillAmount>("fillAmount");
  }

private:
  float fillAmount_ = 1;
};
