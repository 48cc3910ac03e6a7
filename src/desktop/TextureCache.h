// TextureCache.h — the GPU copies of the game's textures, made on first use. Textures made
// at run time (a downloaded icon) can go away; copies not used for a while are dropped.
#pragma once
#include <cstdint>
#include <map>
#include <string>

class Texture;

class TextureCache {
public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The OpenGL texture name; 0 when the texture has no pixels.
  unsigned Get(const Texture* texture);
  // Once a frame: drops the copies unused for a few seconds.
  void Collect();
  void DropAll();  // memory runs low: every copy goes, and is made again when next drawn

private:
  // The name, size and pixel buffer copied: a new texture at the same address differs.
  struct Entry {
    unsigned name = 0;
    std::string assetName;
    int width = 0, height = 0;
    const unsigned char* pixels = nullptr;
    uint64_t lastUse = 0;
  };
  std::map<const Texture*, Entry> entries_;
  uint64_t frame_ = 0;
};
