/*
 * Paints the built-in surface patterns and samples them as a viewer would, by position and
 * brightness and not by exact bytes. Image wraps one square painting and gives colours at u, v as
 * well as a measure of how badly opposite edges match. The first tests need no scene, as they call
 * the painter directly; the last one uses the scene fixture to check that the declared textures
 * really use these patterns.
 */
#include "platform/media/TexturePatterns.h"

#include <gtest/gtest.h>

#include "platform/media/AssetCatalog.h"
#include "platform/media/Texture.h"
#include "support/SceneTest.h"

namespace {
struct Rgb {
  float r, g, b;
  // A plain mean of the channels, from 0 to 1, with no weighting for how the eye sees them.
  float brightness() const { return (r + g + b) / 3; }
};

class Image {
public:
  Image(TexturePattern pattern, int size)
      : size_(size), rgba_(TexturePatterns::Paint(pattern, size, size)) {}
  // u and v from 0 to 1, v down the image.
  Rgb At(float u, float v) const {
    // Picks the texel that contains the point, without blending. The clamp matters at u or v of 1,
    // which would otherwise give size_, one past the last texel.
    int x = std::min(int(u * float(size_)), size_ - 1),
        y = std::min(int(v * float(size_)), size_ - 1);
    // Rows follow one another from the top, four bytes to a texel. The widening to size_t comes
    // before the multiplication; alpha is skipped here and checked through bytes().
    const unsigned char* p = &rgba_[(size_t(y) * size_t(size_) + size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
  // How far apart, on average, the two opposite edges are: small when the texture repeats
  // without a seam.
  float Seam(bool acrossU) const {
    float sum = 0;
    for (int i = 0; i < size_; ++i) {
      // Both values aim at texel centres, so rounding cannot slip into a neighbour. With size 128,
      // first is 0.5 / 128 and lands in texel 0, while 1 - first lands in texel 127.
      float t = (float(i) + 0.5f) / float(size_), first = 0.5f / float(size_);
      Rgb a = acrossU ? At(first, t) : At(t, first);
      Rgb b = acrossU ? At(1 - first, t) : At(t, 1 - first);
      sum += std::abs(a.brightness() - b.brightness());
    }
    return sum / float(size_);
  }
  const std::vector<unsigned char>& bytes() const { return rgba_; }

private:
  int size_;
  std::vector<unsigned char> rgba_;
};

const TexturePattern kPainted[] = {TexturePattern::Asphalt, TexturePattern::Pavement,
                                   TexturePattern::Facade, TexturePattern::Grass,
                                   TexturePattern::Water};
}  // namespace

TEST(TexturePatternsTest, EveryPaintingIsTheSameEachTimeOpaqueAndTilesWithoutASeam) {
  for (TexturePattern p : kPainted) {
    // Two independent paintings, so a pattern that drew on changing random numbers would differ
    // between them.
    Image a(p, 128), b(p, 128);
    EXPECT_EQ(a.bytes(), b.bytes()) << int(p);
    // Starts at 3, the first alpha byte. The assert stops at the first bad texel instead of
    // reporting up to 16384 of them.
    for (size_t i = 3; i < a.bytes().size(); i += 4) ASSERT_EQ(a.bytes()[i], 255) << int(p);
    // 0.06 of full brightness is about 15 steps of 255, averaged along the whole edge; a single
    // texel may differ by more.
    EXPECT_LT(a.Seam(true), 0.06f) << int(p);
    EXPECT_LT(a.Seam(false), 0.06f) << int(p);
  }
}

TEST(TexturePatternsTest, EachSurfaceShowsWhatItIs) {
  Image asphalt(TexturePattern::Asphalt, 256);
  EXPECT_LT(asphalt.At(0.25f, 0.5f).brightness(), 0.4f) << "dark lane";
  // At size 256 this reads column 12, as 0.048 * 256 = 12.3. The line is narrow, so a change to
  // the size or to the pattern's layout can move the sample off it.
  EXPECT_GT(asphalt.At(0.048f, 0.7f).brightness(), 0.8f) << "solid edge line";
  EXPECT_GT(asphalt.At(0.5f, 0.25f).brightness(), 0.8f) << "a dash down the middle";
  EXPECT_LT(asphalt.At(0.5f, 0.75f).brightness(), 0.4f) << "the gap between dashes";

  Image facade(TexturePattern::Facade, 128);
  Rgb glass = facade.At(0.35f, 0.6f), wall = facade.At(0.08f, 0.5f);
  EXPECT_GT(wall.brightness(), 0.7f);
  EXPECT_LT(glass.brightness(), 0.5f);
  EXPECT_GT(glass.b, glass.r) << "glass reflects the sky";

  Image pavement(TexturePattern::Pavement, 128);
  // The joint is read at column 32 (0.251 * 128 = 32.1) and the slab at column 16, both in row 12,
  // so the two differ only in their place across the slab.
  EXPECT_LT(pavement.At(0.251f, 0.1f).brightness(), pavement.At(0.125f, 0.1f).brightness() - 0.15f)
      << "a joint between slabs";

  Rgb grass = Image(TexturePattern::Grass, 128).At(0.3f, 0.3f);
  EXPECT_GT(grass.g, grass.r + 0.1f);
  Rgb water = Image(TexturePattern::Water, 128).At(0.3f, 0.3f);
  EXPECT_GT(water.b, water.r + 0.1f);
}

class TexturePatternsDeclaredTest : public SceneTestBase {};

TEST_F(TexturePatternsDeclaredTest, TheCitysSurfacesAreDeclaredAndWaterFlows) {
  for (const char* name : {"asphalt", "pavement", "facade", "grass", "water"}) {
    auto* t = static_cast<Texture*>(Assets::Find(Texture::kKind, name));
    ASSERT_NE(t, nullptr) << name;
    // Confirms that the declaration names a painted pattern and not a plain one such as a
    // gradient.
    EXPECT_TRUE(TexturePatterns::Painted(t->pattern)) << name;
    EXPECT_EQ(t->rgba.size(), size_t(t->width) * size_t(t->height) * 4) << name;
  }
  auto* water = static_cast<Texture*>(Assets::Find(Texture::kKind, "water"));
  EXPECT_NE(water->flow, (Vector2{0, 0}));
}
