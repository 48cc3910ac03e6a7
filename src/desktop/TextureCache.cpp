/*
 * Uploads a texture's RGBA bytes on the first Get and returns the same OpenGL name while the entry
 * still matches. Get stamps entries with the frame number that Collect advances, and Collect
 * deletes those left unasked for more than kKeepFrames frames. Deleting, in the destructor too,
 * needs the OpenGL context current.
 */
#include "desktop/TextureCache.h"

#include <GL/glew.h>

#include "platform/media/Texture.h"

namespace {
constexpr uint64_t kKeepFrames = 300;

// Compares the pixel buffer's address, not its bytes: pixels rewritten in place do not cause a new
// upload.
bool Same(const auto& entry, const Texture& t) {
  return entry.assetName == t.name && entry.width == t.width && entry.height == t.height &&
         entry.pixels == t.rgba.data();
}
}  // namespace

TextureCache::~TextureCache() {
  for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.name);
}

unsigned TextureCache::Get(const Texture* t) {
  // A buffer too short for its size is refused, since glTexImage2D would read past its end; 2 by 2
  // needs 16 bytes.
  if (!t || t->width <= 0 || t->height <= 0 ||
      t->rgba.size() < size_t(t->width) * size_t(t->height) * 4)
    return 0;
  Entry& e = entries_[t];
  e.lastUse = frame_;
  if (e.name && Same(e, *t)) return e.name;
  // A changed texture is uploaded again under the name it already has.
  if (!e.name) glGenTextures(1, &e.name);
  e.assetName = t->name;
  e.width = t->width;
  e.height = t->height;
  e.pixels = t->rgba.data();
  glBindTexture(GL_TEXTURE_2D, e.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows go in top first: texture coordinate v = 0 is the top row, as the UI draws it.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t->rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return e.name;
}

void TextureCache::DropAll() {
  for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.name);
  entries_.clear();
}

void TextureCache::Collect() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUse > kKeepFrames) {
      glDeleteTextures(1, &it->second.name);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}
