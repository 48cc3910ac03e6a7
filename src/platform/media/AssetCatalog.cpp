/*
 * Loads the media declarations of a game from one file and registers the clips, textures, sprites
 * and materials in Assets. Load checks the sections and hands their entries through ForEach to a
 * reader, each wrapped in a Declaration that validates fields and puts the place in the file into
 * error messages. Textures are added before sprites and materials, which look them up by name. An
 * error throws and ends the load, but entries registered before it stay. Materials are also kept
 * in a shared list so that MediaState can reset them.
 */
#include "platform/media/AssetCatalog.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/media/AudioClip.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/ClipSynth.h"
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"
#include "platform/media/Texture.h"
#include "platform/media/TexturePatterns.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Value.h"

namespace {
// Holds its own share of each material, so that MediaState can still reset it; nothing here
// removes one.
std::vector<std::shared_ptr<Material>> materials;

// A restart, or a new runtime, is a new process: materials as declared, nothing heard yet.
class MediaState : public FrameSystem {
public:
  // Clears at once as well, because the materials outlive the runtime they were last used in.
  MediaState() { Clear(); }
  void Clear() override {
    for (const auto& m : materials) m->Reset();
    AudioOutput::Clear();
  }
};

constexpr int kMaxTextureSize = 4096;  // what every phone's GPU takes

class DeclarationError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads one declaration, checking that it names only known fields.
class Declaration {
public:
  // Keeps a reference to the value, which must outlive this object, and the path for messages: a
  // bad width reads like "a.json: textures.road.width: expected ...".
  Declaration(const Value& v, std::string where) : v_(v), where_(std::move(where)) {
    if (!v.isObject()) Fail("", "expected an object");
  }

  void Allow(std::initializer_list<std::string_view> fields) const {
    for (const auto& [key, value] : v_.members())
      if (std::find(fields.begin(), fields.end(), key) == fields.end())
        Fail(key, "unknown field '" + key + "'");
  }
  bool Has(std::string_view key) const { return v_.Find(key) != nullptr; }
  float Number(std::string_view key, float fallback) const {
    const Value* n = v_.Find(key);
    if (!n) return fallback;
    return Read<float>(key, *n);
  }
  float Positive(std::string_view key) const {
    float n = Number(key, 0);
    // A missing field reads as 0 and fails here too, and the negated test also rejects NaN.
    if (!(n > 0)) Fail(key, "expected a number above 0");
    return n;
  }
  // Pixels along one side of a generated texture.
  int Size(std::string_view key) const {
    const Value* n = v_.Find(key);
    if (!n) Fail(key, "missing");
    int size = Read<int>(key, *n);
    if (size < 1 || size > kMaxTextureSize)
      Fail(key, "expected a size from 1 to " + std::to_string(kMaxTextureSize) + " pixels, got " +
                    std::to_string(size));
    return size;
  }
  std::string String(std::string_view key) const {
    const Value* s = v_.Find(key);
    if (!s) Fail(key, "missing");
    if (!s->isString()) Fail(key, "expected a string, got " + s->KindName());
    return s->asString();
  }
  Color ColorAt(std::string_view key, size_t index, Color fallback) const {
    const Value* list = v_.Find(key);
    if (!list) return fallback;
    // A list that is present must reach the index, so one colour alone fails when the second is
    // read; the fallback covers a missing list.
    if (!list->isArray() || index >= list->items().size()) Fail(key, "expected two colours");
    Color c{1, 1, 1, 1};
    try {
      reflection_detail::ReadVector(list->items()[index], &c.r, 4, 3, 0, 1);
    } catch (const FieldError& e) {
      Fail(key, "colour " + std::to_string(index) + ": " + e.what());
    }
    return c;
  }
  Vector2 Pair(std::string_view key) const {
    const Value* pair = v_.Find(key);
    Vector2 v;
    if (!pair) return v;
    try {
      reflection_detail::ReadVector(*pair, &v.x, 2, 2);
    } catch (const FieldError& e) {
      Fail(key, e.what());
    }
    return v;
  }
  // Never returns, which is why callers use a pointer right after testing it for null and failing.
  [[noreturn]] void Fail(std::string_view key, const std::string& message) const {
    throw DeclarationError(where_ + (key.empty() ? "" : "." + std::string(key)) + ": " + message);
  }

private:
  template <class T>
  T Read(std::string_view key, const Value& n) const {
    try {
      return ValueAs<T>(n);
    } catch (const FieldError& e) {
      Fail(key, e.what());
    }
  }

  const Value& v_;
  std::string where_;
};

// Seconds of sound in a PCM WAV file.
float WavLength(const std::filesystem::path& file, const Declaration& d) {
  // Walks the chunks after the 12-byte RIFF header: fmt gives the bytes per second, data the byte
  // count. Chunks of other kinds are skipped, and a file that ends early or has data before fmt
  // fails.
  std::ifstream in(file, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::string_view(riff, 4) != "RIFF" ||
      std::string_view(riff + 8, 4) != "WAVE")
    d.Fail("file", "not a WAV file: " + file.string());
  uint32_t byteRate = 0;
  while (in) {
    char id[4];
    uint32_t size = 0;
    if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
    std::string_view chunk(id, 4);
    if (chunk == "fmt ") {
      char fmt[16];
      if (size < 16 || !in.read(fmt, 16)) break;
      // The byte rate sits 8 bytes into the fmt chunk, after format, channels and sample rate.
      std::memcpy(&byteRate, fmt + 8, 4);
      // Skips what is left of a longer chunk, plus the pad byte that follows an odd size: for 18
      // bytes, 2 more; for 19, 3 + 1.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (chunk == "data") {
      if (byteRate == 0) break;
      // 88200 bytes at 176400 bytes a second are 0.5 s; the samples themselves are not read.
      return float(size) / float(byteRate);
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  d.Fail("file", "cannot read the length of " + file.string());
}

std::shared_ptr<AudioClip> ReadClip(const std::string& name, const Declaration& d,
                                    const std::filesystem::path& dataDir) {
  d.Allow({"tone", "length", "file", "synth"});
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  // Counts the sources given, so that none, two or three all fail.
  if (int(d.Has("file")) + int(d.Has("tone")) + int(d.Has("synth")) != 1)
    d.Fail("", "give one of \"file\", \"tone\" or \"synth\"");
  if (d.Has("synth")) {
    clip->synth = d.String("synth");
    if (!ClipSynth::Knows(clip->synth))
      d.Fail("synth", "no sound named '" + clip->synth + "' is made in code");
    clip->length = ClipSynth::Length(clip->synth);
  } else if (d.Has("tone")) {
    clip->frequency = d.Positive("tone");
    clip->length = d.Positive("length");
  } else {
    clip->file = d.String("file");
    auto path = dataDir / clip->file;
    if (!std::filesystem::exists(path)) d.Fail("file", "no file " + path.string());
    // A length given here spares opening the file, and is needed for one that is not WAV.
    clip->length = d.Has("length") ? d.Positive("length") : WavLength(path, d);
  }
  return clip;
}

TexturePattern ReadPattern(const Declaration& d) {
  std::string p = d.String("pattern");
  if (p == "solid") return TexturePattern::Solid;
  if (p == "gradient") return TexturePattern::HorizontalGradient;
  if (p == "stripe") return TexturePattern::Stripe;
  if (p == "asphalt") return TexturePattern::Asphalt;
  if (p == "pavement") return TexturePattern::Pavement;
  if (p == "facade") return TexturePattern::Facade;
  if (p == "grass") return TexturePattern::Grass;
  if (p == "water") return TexturePattern::Water;
  d.Fail("pattern", "unknown pattern '" + p +
                        "' (solid, gradient, stripe, asphalt, pavement, facade, grass, water)");
}

std::shared_ptr<Texture> ReadTexture(const std::string& name, const Declaration& d,
                                     const std::filesystem::path& dataDir) {
  d.Allow({"file", "pattern", "width", "height", "colors", "flow"});
  auto t = std::make_shared<Texture>();
  t->name = name;
  if (d.Has("file") == d.Has("pattern")) d.Fail("", "give either \"file\" or \"pattern\"");
  if (d.Has("pattern")) {
    t->pattern = ReadPattern(d);
    t->width = d.Size("width");
    t->height = d.Size("height");
    if (TexturePatterns::Painted(t->pattern) && d.Has("colors"))
      d.Fail("colors", "a painted pattern has colours of its own; tint it with the shape's color");
    t->colorA = d.ColorAt("colors", 0, Color{});
    t->colorB = d.ColorAt("colors", 1, t->colorA);
    // Comes last because it works from the pattern, size and colours set above.
    t->Generate();
  } else {
    t->file = d.String("file");
    auto path = dataDir / t->file;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds, so a 2 x 3 image gives 24 bytes.
    unsigned char* pixels = stbi_load(path.string().c_str(), &t->width, &t->height, &channels, 4);
    if (!pixels) d.Fail("file", "cannot read the image " + path.string());
    t->rgba.assign(pixels, pixels + size_t(t->width) * size_t(t->height) * 4);
    // The pixels belong to stb_image until freed; rgba has its own copy by now.
    stbi_image_free(pixels);
  }
  t->flow = d.Pair("flow");
  return t;
}

Texture* FindTexture(const Declaration& d, std::string_view key) {
  std::string name = d.String(key);
  // The cast relies on this kind holding nothing but Texture objects, which is how Load adds them.
  auto* t = static_cast<Texture*>(Assets::Find(Texture::kKind, name));
  if (!t) d.Fail(key, "unknown texture '" + name + "'");
  return t;
}

// Calls read for the entries of one section in turn; a missing section is skipped. The Declaration
// lives for that one call, so read must not keep it.
void ForEach(const Value& doc, std::string_view section, const std::string& file,
             const std::function<void(const std::string&, const Declaration&)>& read) {
  const Value* s = doc.Find(section);
  if (!s) return;
  if (!s->isObject())
    throw DeclarationError(file + ": " + std::string(section) + ": expected an object");
  for (const auto& [name, v] : s->members())
    read(name, Declaration(v, file + ": " + std::string(section) + "." + name));
}
}  // namespace

void AssetCatalog::Load(const std::filesystem::path& file) {
  // Comes before the early return, so the reset on a restart is set up even for a game without
  // this file.
  Runtime::PartOfEvery<MediaState>();
  if (!std::filesystem::exists(file)) return;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string where = file.filename().string();
  Value doc;
  try {
    doc = Value::Parse(text.str());
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(where + ": " + e.what());
  }
  if (!doc.isObject()) throw std::runtime_error(where + ": expected an object");
  // Unknown sections are refused before the first asset is added.
  for (const auto& [key, v] : doc.members())
    if (key != "audioClips" && key != "textures" && key != "sprites" && key != "materials")
      throw std::runtime_error(where + ": unknown section '" + key + "'");

  const auto dataDir = file.parent_path();
  ForEach(doc, "audioClips", where, [&](const std::string& name, const Declaration& d) {
    Assets::Add(AudioClip::kKind, ReadClip(name, d, dataDir));
  });
  ForEach(doc, "textures", where, [&](const std::string& name, const Declaration& d) {
    Assets::Add(Texture::kKind, ReadTexture(name, d, dataDir));
  });
  ForEach(doc, "sprites", where, [&](const std::string& name, const Declaration& d) {
    d.Allow({"texture"});
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = FindTexture(d, "texture");
    Assets::Add(Sprite::kKind, s);
  });
  ForEach(doc, "materials", where, [&](const std::string& name, const Declaration& d) {
    d.Allow({"mainTexture"});
    auto m = std::make_shared<Material>();
    m->name = name;
    if (d.Has("mainTexture")) m->setMainTexture(FindTexture(d, "mainTexture"));
    // Follows the texture, so that the declared state Reset goes back to includes it.
    m->MarkDeclared();
    materials.push_back(m);
    Assets::Add(Material::kKind, m);
  });
}
