// PrimitiveShapes.h — the vertices of the primitive shapes a MeshRenderer draws, in the
// sizes MeshRenderer.h gives: position, normal and texture coordinate per vertex.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"

struct ShapeVertex {
  float position[3];
  float normal[3];
  float uv[2];  // v = 0 at the bottom of the texture
};

struct ShapeData {
  std::vector<ShapeVertex> vertices;
  // Triangles a, b, c with (b - a) x (c - a) pointing out of the shape, so that the far side
  // of a closed shape, and the underside of a plane, can be skipped.
  std::vector<uint32_t> indices;
};

class PrimitiveShapes {
public:
  static ShapeData Make(PrimitiveMesh mesh);
};
