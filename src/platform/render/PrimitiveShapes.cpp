#include "platform/render/PrimitiveShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/ModelShapes.h"

namespace {
constexpr float kPi = 3.14159265358979f;

uint32_t Add(ShapeData& s, Vector3 p, Vector3 n, float u, float v) {
  s.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}});
  return uint32_t(s.vertices.size() - 1);
}

void Quad(ShapeData& s, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  s.indices.insert(s.indices.end(), {a, b, c, a, c, d});
}

// Rows of `sides` + 1 vertices around the y axis; consecutive rows are joined into bands.
void JoinRows(ShapeData& s, uint32_t first, int rows, int sides) {
  for (int r = 0; r + 1 < rows; ++r)
    for (int j = 0; j < sides; ++j) {
      uint32_t a = first + uint32_t(r * (sides + 1) + j);
      uint32_t b = a + uint32_t(sides) + 1;
      Quad(s, a, a + 1, b + 1, b);
    }
}

Vector3 Around(float angle) {
  return {std::cos(angle), 0, std::sin(angle)};
}

void Box(ShapeData& s) {
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vector3 n : normals) {
    // Each face reads the right way round from outside: u to the viewer's right, v up.
    Vector3 u = std::abs(n.y) > 0 ? Vector3{1, 0, 0} : Vector3::Cross(n, Vector3::up());
    Vector3 v = Vector3::Cross(u, n);
    Vector3 c = n * 0.5f;
    uint32_t a = Add(s, c - u * 0.5f - v * 0.5f, n, 0, 0);
    uint32_t b = Add(s, c + u * 0.5f - v * 0.5f, n, 1, 0);
    uint32_t d = Add(s, c + u * 0.5f + v * 0.5f, n, 1, 1);
    uint32_t e = Add(s, c - u * 0.5f + v * 0.5f, n, 0, 1);
    Quad(s, a, e, d, b);
  }
}

// A sphere 1 m across, its halves pulled apart by `middle` metres of straight side: 0 makes
// the sphere, 1 the capsule.
void Rounded(ShapeData& s, float middle, int sides) {
  uint32_t first = uint32_t(s.vertices.size());
  float height = 1 + middle;
  const int rings = std::max(2, sides / 3);  // from a pole to the equator
  for (int half = 0; half < 2; ++half)
    for (int i = 0; i <= rings; ++i) {
      float polar = float(half * rings + i) * kPi / float(2 * rings);
      float lift = half == 0 ? middle / 2 : -middle / 2;
      for (int j = 0; j <= sides; ++j) {
        float u = float(j) / float(sides);
        Vector3 n = Around(u * 2 * kPi) * std::sin(polar) + Vector3{0, std::cos(polar), 0};
        Vector3 p = n * 0.5f + Vector3{0, lift, 0};
        Add(s, p, n, u, p.y / height + 0.5f);
      }
    }
  JoinRows(s, first, 2 * (rings + 1), sides);
}

void Cylinder(ShapeData& s, int sides) {
  uint32_t first = uint32_t(s.vertices.size());
  for (float y : {1.0f, -1.0f})
    for (int j = 0; j <= sides; ++j) {
      float u = float(j) / float(sides);
      Vector3 n = Around(u * 2 * kPi);
      Add(s, n * 0.5f + Vector3{0, y, 0}, n, u, (y + 1) / 2);
    }
  JoinRows(s, first, 2, sides);
  for (float y : {1.0f, -1.0f}) {
    Vector3 n{0, y, 0};
    uint32_t centre = Add(s, n, n, 0.5f, 0.5f);
    for (int j = 0; j <= sides; ++j) {
      Vector3 r = Around(float(j) / float(sides) * 2 * kPi);
      Add(s, r * 0.5f + n, n, 0.5f + r.x / 2, 0.5f + r.z / 2);
    }
    for (int j = 0; j < sides; ++j) {
      uint32_t a = centre + 1 + uint32_t(j), b = a + 1;
      // The rim runs one way round: seen from above for the top cap, from below for the other.
      if (y > 0) std::swap(a, b);
      s.indices.insert(s.indices.end(), {centre, a, b});
    }
  }
}

void Plane(ShapeData& s) {
  Vector3 up = Vector3::up();
  uint32_t a = Add(s, {-5, 0, -5}, up, 0, 0);
  uint32_t b = Add(s, {5, 0, -5}, up, 1, 0);
  uint32_t c = Add(s, {5, 0, 5}, up, 1, 1);
  uint32_t d = Add(s, {-5, 0, 5}, up, 0, 1);
  Quad(s, a, d, c, b);
}
}  // namespace

ShapeData PrimitiveShapes::Make(PrimitiveMesh mesh, int sides) {
  ShapeData s;
  switch (mesh) {
    case PrimitiveMesh::Box:
      Box(s);
      break;
    case PrimitiveMesh::Sphere:
      Rounded(s, 0, sides);
      break;
    case PrimitiveMesh::Cylinder:
      Cylinder(s, sides);
      break;
    case PrimitiveMesh::Capsule:
      Rounded(s, 1, sides);
      break;
    case PrimitiveMesh::Plane:
      Plane(s);
      break;
    default:
      return ModelShapes::Make(mesh);
  }
  return s;
}
