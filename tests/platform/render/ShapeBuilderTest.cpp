#include "platform/render/ShapeBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
// The volume a closed mesh holds, by its faces' winding: a face turned inwards takes its part
// away twice over, so a wrongly wound face shows as the wrong volume.
float Volume(const ShapeData& s) {
  auto at = [&](uint32_t i) {
    const float* p = s.vertices[i].position;
    return Vector3{p[0] + 3, p[1] - 2, p[2] + 5};  // off the origin, so that every face counts
  };
  float sum = 0;
  for (size_t t = 0; t < s.indices.size(); t += 3)
    sum +=
        Vector3::Dot(at(s.indices[t]), Vector3::Cross(at(s.indices[t + 1]), at(s.indices[t + 2])));
  return sum / 6;
}
}  // namespace

// An L with a notch (not convex), given either way round: the caps are cut into triangles and
// every face, caps and sides, looks out.
TEST(ShapeBuilderTest, ProfileHoldsItsOutlineTimesItsWidth) {
  std::vector<Vector2> outline{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}};
  for (bool reversed : {false, true}) {
    std::vector<Vector2> given = outline;
    if (reversed) std::reverse(given.begin(), given.end());
    ShapeData s;
    ShapeBuilder(s).Profile(given, -0.5f, 1.5f);
    EXPECT_NEAR(Volume(s), 4 * 2, 1e-3f) << (reversed ? "clockwise" : "anticlockwise");
  }
}

TEST(ShapeBuilderTest, BlocksAndBarsHoldTheirVolume) {
  struct Case {
    const char* what;
    void (*build)(ShapeBuilder&);
    float volume;
  };
  const Case cases[] = {
      // A prismoid: h / 6 × (bottom + 4 × middle + top).
      {"taper",
       [](ShapeBuilder& b) {
         b.Taper({1, 0, 2}, {2, 1}, {1, 3}, 3);
       },
       3.0f / 6 * (2 + 4 * 1.5f * 2 + 3)},
      {"bar",
       [](ShapeBuilder& b) {
         b.Bar(PrimitiveMesh::Box, {0, 0, 0}, {1, 2, 2}, 0.5f);
       },
       0.5f * 0.5f * 3},
      {"placed box",
       [](ShapeBuilder& b) {
         b.Place(PrimitiveMesh::Box, {1, 1, 1}, {2, 3, 4}, Quaternion::Euler(30, 40, 50));
       },
       24},
  };
  for (const Case& c : cases) {
    ShapeData s;
    ShapeBuilder b(s);
    c.build(b);
    EXPECT_NEAR(Volume(s), c.volume, 1e-3f) << c.what;
  }
}

TEST(ShapeBuilderTest, FinishedPartsKeepTheirColourAndPaintedOnesTakeTheRenderers) {
  ShapeData s;
  ShapeBuilder(s)
      .Painted()
      .Place(PrimitiveMesh::Box, {}, {1, 1, 1})
      .Finished(0.1f, 0.2f, 0.3f)
      .Place(PrimitiveMesh::Box, {0, 2, 0}, {1, 1, 1});
  for (const ShapeVertex& v : s.vertices) {
    if (v.position[1] < 1)
      EXPECT_EQ(v.finish[3], 1);
    else
      EXPECT_EQ((std::vector<float>{v.finish[0], v.finish[1], v.finish[2], v.finish[3]}),
                (std::vector<float>{0.1f, 0.2f, 0.3f, 0}));
  }
}
