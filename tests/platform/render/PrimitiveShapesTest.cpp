#include "platform/render/PrimitiveShapes.h"

#include <gtest/gtest.h>

namespace {
Vector3 At(const ShapeData& s, uint32_t i) {
  const float* p = s.vertices[i].position;
  return {p[0], p[1], p[2]};
}

Vector3 Normal(const ShapeData& s, uint32_t i) {
  const float* n = s.vertices[i].normal;
  return {n[0], n[1], n[2]};
}
}  // namespace

class PrimitiveShapesTest : public testing::TestWithParam<PrimitiveMesh> {};

// The window skips triangles seen from behind: one wound the other way round (a cylinder's
// cap once was) leaves a hole where the shape should be.
TEST_P(PrimitiveShapesTest, EveryTriangleFacesOutOfTheShape) {
  ShapeData s = PrimitiveShapes::Make(GetParam());
  ASSERT_FALSE(s.indices.empty());
  ASSERT_EQ(s.indices.size() % 3, 0u);
  int faces = 0;
  for (size_t t = 0; t < s.indices.size(); t += 3) {
    uint32_t a = s.indices[t], b = s.indices[t + 1], c = s.indices[t + 2];
    ASSERT_LT(std::max({a, b, c}), s.vertices.size());
    Vector3 facing = Vector3::Cross(At(s, b) - At(s, a), At(s, c) - At(s, a));
    if (facing.magnitude() < 1e-6f) continue;  // a sliver at a pole
    Vector3 normal = Normal(s, a) + Normal(s, b) + Normal(s, c);
    EXPECT_GT(Vector3::Dot(facing, normal), 0) << "triangle " << t / 3;
    ++faces;
  }
  EXPECT_GT(faces, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveShapesTest,
                         testing::Values(PrimitiveMesh::Box, PrimitiveMesh::Sphere,
                                         PrimitiveMesh::Cylinder, PrimitiveMesh::Capsule,
                                         PrimitiveMesh::Plane));
