#include "platform/media/TexturePatterns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/media/Texture.h"

namespace {
constexpr float kTau = 6.28318530718f;

struct Rgb {
  float r, g, b;
  friend Rgb operator*(Rgb c, float s) { return {c.r * s, c.g * s, c.b * s}; }
  friend Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
};

Rgb Mix(Rgb a, Rgb b, float t) {
  return a * (1 - t) + b * t;
}

// A whole-number hash, so that every machine paints the same pixels.
float Hash(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ uint32_t(seed) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return float(h & 0xffffffu) / float(0xffffff);
}

// Smooth noise from 0 to 1 over a lattice of `cells` by `cells` that wraps, so the texture
// tiles; u and v from 0 to 1.
float Noise(float u, float v, int cells, int seed) {
  float x = u * float(cells), y = v * float(cells);
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  auto at = [&](int i, int j) {
    return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
  };
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

// Octaves of noise from `cells` upwards, from 0 to 1.
float Layers(float u, float v, int cells, int octaves, int seed) {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i, cells *= 2, weight *= 0.5f) {
    sum += Noise(u, v, cells, seed + i) * weight;
    total += weight;
  }
  return sum / total;
}

bool Inside(float t, float from, float to) {
  return t >= from && t < to;
}

// Pixel (x, y) of the pattern, u and v its centre from 0 to 1, v down the image.
struct Spot {
  int x, y;
  float u, v;
};

Rgb Asphalt(const Spot& s) {
  float grain = Layers(s.u, s.v, 4, 5, 11);
  Rgb c = Rgb{0.26f, 0.26f, 0.27f} * (0.8f + 0.4f * grain);
  c = c * (0.9f + 0.2f * Hash(s.x, s.y, 12));  // loose chippings
  bool edge = Inside(s.u, 0.035f, 0.06f) || Inside(s.u, 0.94f, 0.965f);
  bool dash = std::abs(s.u - 0.5f) < 0.012f && s.v < 0.5f;
  if (edge || dash) {
    float worn = 0.8f + 0.2f * Layers(s.u, s.v, 8, 3, 13);
    c = Mix(c, Rgb{0.93f, 0.93f, 0.9f}, worn);
  }
  return c;
}

Rgb Pavement(const Spot& s) {
  constexpr int kSlabs = 4;
  float su = s.u * kSlabs, sv = s.v * kSlabs;
  float fu = su - std::floor(su), fv = sv - std::floor(sv);
  if (fu < 0.03f || fu > 0.97f || fv < 0.03f || fv > 0.97f) return {0.42f, 0.41f, 0.4f};
  float slab = Hash(int(su), int(sv), 21);
  float grain = Layers(s.u, s.v, 16, 3, 22);
  return Rgb{0.7f, 0.69f, 0.66f} * (0.88f + 0.1f * slab + 0.12f * grain);
}

Rgb Facade(const Spot& s) {
  float grain = Layers(s.u, s.v, 4, 4, 31);
  Rgb wall = Rgb{0.9f, 0.88f, 0.84f} * (0.9f + 0.1f * grain);
  // The band between floors, split across the top and bottom edges so that floors meet on it.
  if (s.v < 0.03f || s.v > 0.97f) return wall * 0.78f;
  constexpr float kLeft = 0.2f, kRight = 0.8f, kTop = 0.22f, kBottom = 0.82f, kFrame = 0.04f;
  if (Inside(s.v, kBottom, kBottom + 0.05f) && Inside(s.u, kLeft - 0.04f, kRight + 0.04f))
    return wall * 1.05f;  // the sill
  if (!Inside(s.u, kLeft, kRight) || !Inside(s.v, kTop, kBottom)) return wall;
  bool frame = s.u < kLeft + kFrame || s.u > kRight - kFrame || s.v < kTop + kFrame ||
               s.v > kBottom - kFrame || std::abs(s.u - 0.5f) < kFrame / 2;
  if (frame) return {0.32f, 0.33f, 0.35f};
  // Glass: the sky above reflected darker towards the bottom, with a pale streak across.
  float down = (s.v - kTop) / (kBottom - kTop);
  Rgb glass = Mix(Rgb{0.42f, 0.55f, 0.68f}, Rgb{0.14f, 0.2f, 0.28f}, down);
  float streak = std::abs((s.u - kLeft) - (1 - down) * 0.6f + 0.1f);
  if (streak < 0.06f) glass = Mix(glass, Rgb{0.75f, 0.82f, 0.9f}, 0.5f * (1 - streak / 0.06f));
  return glass;
}

Rgb Grass(const Spot& s) {
  float patches = Layers(s.u, s.v, 4, 4, 41);
  Rgb c = Mix(Rgb{0.22f, 0.4f, 0.12f}, Rgb{0.36f, 0.52f, 0.18f}, patches);
  float blade = Hash(s.x, s.y, 42);
  return c * (0.82f + 0.3f * blade * blade);
}

Rgb Water(const Spot& s) {
  float drift = Layers(s.u, s.v, 4, 3, 51);
  // Ripples across v, bent by the drift; whole numbers of waves so that they tile.
  float wave = std::sin(kTau * (s.v * 6 + drift * 2)) * 0.5f + 0.5f;
  float ripple = std::sin(kTau * (s.u * 3 + s.v * 10 + drift * 3)) * 0.5f + 0.5f;
  Rgb c = Mix(Rgb{0.08f, 0.24f, 0.36f}, Rgb{0.16f, 0.38f, 0.5f}, wave * 0.7f + drift * 0.3f);
  float crest = std::pow(wave * ripple, 6.0f);
  return Mix(c, Rgb{0.75f, 0.85f, 0.9f}, crest * 0.6f);
}

unsigned char Byte(float v) {
  return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
}  // namespace

bool TexturePatterns::Painted(TexturePattern pattern) {
  switch (pattern) {
    case TexturePattern::Asphalt:
    case TexturePattern::Pavement:
    case TexturePattern::Facade:
    case TexturePattern::Grass:
    case TexturePattern::Water:
      return true;
    default:
      return false;
  }
}

std::vector<unsigned char> TexturePatterns::Paint(TexturePattern pattern, int width, int height) {
  Rgb (*paint)(const Spot&) = pattern == TexturePattern::Asphalt    ? Asphalt
                              : pattern == TexturePattern::Pavement ? Pavement
                              : pattern == TexturePattern::Facade   ? Facade
                              : pattern == TexturePattern::Grass    ? Grass
                                                                    : Water;
  std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Rgb c = paint({x, y, (float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height)});
      unsigned char* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      p[3] = 255;
    }
  return rgba;
}
