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
  std::vector<uint32_t> indices;  // triangles
};

class PrimitiveShapes {
public:
  static ShapeData Make(PrimitiveMesh mesh);
};
