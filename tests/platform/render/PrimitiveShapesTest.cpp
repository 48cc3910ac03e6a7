#include "platform/render/PrimitiveShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// A built mesh's body takes the scene's colour; its trim, glass or skin keep their own.
TEST_P(PrimitiveShapesTest, PaintedPartsAreTheOnesAScenesColourReaches) {
  ShapeData s = PrimitiveShapes::Make(GetParam());
  bool primitive = GetParam() <= PrimitiveMesh::Plane;
  bool glass = GetParam() == PrimitiveMesh::CarGlass || GetParam() == PrimitiveMesh::BusGlass ||
               GetParam() == PrimitiveMesh::Arm;
  auto painted = std::count_if(s.vertices.begin(), s.vertices.end(),
                               [](const ShapeVertex& v) { return v.finish[3] == 1; });
  EXPECT_GT(painted, 0);
  EXPECT_EQ(size_t(painted) == s.vertices.size(), primitive || glass);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveShapesTest, testing::ValuesIn([] {
                           std::vector<PrimitiveMesh> kinds;
                           for (size_t i = 0; i < kMeshKinds; ++i)
                             kinds.push_back(PrimitiveMesh(i));
                           return kinds;
                         }()),
                         [](const testing::TestParamInfo<PrimitiveMesh>& info) {
                           return std::to_string(int(info.param));
                         });
