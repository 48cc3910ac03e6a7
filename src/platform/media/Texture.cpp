/*
 * Fills a texture's pixels, four bytes each, from its pattern, or wraps pixels the caller already
 * has. Generate leaves the surface patterns to TexturePatterns and computes the plain fills here
 * from colorA and colorB.
 */
#include "platform/media/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/media/TexturePatterns.h"

namespace {
unsigned char Byte(float v) {
  return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
}  // namespace

void Texture::Generate() {
  // With no pattern or no size the existing pixels stay, so textures from FromPixels are left as
  // they are.
  if (pattern == TexturePattern::None || width <= 0 || height <= 0) return;
  if (TexturePatterns::Painted(pattern)) {
    rgba = TexturePatterns::Paint(pattern, width, height);
    return;
  }
  rgba.assign(size_t(width) * size_t(height) * 4, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The first column gets 0 and the last 1; a single column gets 0, avoiding a division by
      // zero.
      float t = width > 1 ? float(x) / float(width - 1) : 0;
      Color c = colorA;
      if (pattern == TexturePattern::HorizontalGradient) c = Mix(colorA, colorB, t);
      // A bright band across the middle third: the shine of a light sweep.
      if (pattern == TexturePattern::Stripe && t > 1.0f / 3 && t < 2.0f / 3) c = colorB;
      unsigned char* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      p[3] = Byte(c.a);
    }
  }
}

// The buffer must hold width * height * 4 bytes; its size is not checked here.
std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                             std::vector<unsigned char> rgba) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = width;
  t->height = height;
  t->rgba = std::move(rgba);
  return t;
}
