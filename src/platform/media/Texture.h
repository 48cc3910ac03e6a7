// Texture.h — an image asset: a file from the data folder, a generated pattern, or pixels
// made at run time (a downloaded icon).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Asset.h"
#include "platform/runtime/Math.h"

// The plain fills take their colours from the declaration; the city's surfaces from the painter
// (TexturePatterns.h).
enum class TexturePattern {
  None,
  Solid,
  HorizontalGradient,
  Stripe,
  Asphalt,
  Pavement,
  Facade,
  Grass,
  Water
};

class Texture : public Asset {
public:
  static constexpr const char* kKind = "texture";
  int width = 0, height = 0;
  std::string file;  // relative to the data folder; empty for a pattern or made pixels
  TexturePattern pattern = TexturePattern::None;
  Color colorA, colorB;             // the pattern's colours
  Vector2 flow;                     // repeats a second it slides by on the shapes it covers
  std::vector<unsigned char> rgba;  // width * height * 4, rows top to bottom; may be empty

  // Fills `rgba` from the pattern.
  void Generate();
  static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height,
                                             std::vector<unsigned char> rgba);
};
