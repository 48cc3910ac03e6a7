// PrimitiveShapes.h — the vertices of the shapes a MeshRenderer draws, in the sizes
// MeshRenderer.h gives: position, normal, texture coordinate and finish per vertex.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"

struct ShapeVertex {
  float position[3];
  float normal[3];
  float uv[2];  // v = 0 at the bottom of the texture
  // The part's own colour (rgb), and how far the renderer's colour and texture paint over it
  // (a): 1 for a primitive and a built mesh's body, 0 for a tyre, a window or skin.
  float finish[4] = {1, 1, 1, 1};
};

struct ShapeData {
  std::vector<ShapeVertex> vertices;
  // Triangles a, b, c with (b - a) x (c - a) pointing out of the shape, so that the far side
  // of a closed shape, and the underside of a plane, can be skipped.
  std::vector<uint32_t> indices;
};

class PrimitiveShapes {
public:
  // Any kind: the built meshes come from ModelShapes. Round shapes take `sides` faces round.
  static constexpr int kSides = 16;
  static ShapeData Make(PrimitiveMesh mesh, int sides = kSides);
};
