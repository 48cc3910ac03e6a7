// ShapeBuilder.h — puts one mesh together from parts, in metres: primitive shapes placed and
// sized, bars from one point to another, blocks of eight corners, and side outlines pushed across
// a width (a car's flank with its wheel arches). Each part is either painted (it takes the
// renderer's colour and texture) or finished in a colour of its own. Every face it makes is wound
// to face out of its part.
#pragma once
#include <array>
#include <vector>

#include "platform/render/PrimitiveShapes.h"

class ShapeBuilder {
public:
  explicit ShapeBuilder(ShapeData& shape) : s_(shape) {}

  // The parts after this take the renderer's colour and texture.
  ShapeBuilder& Painted();
  // The parts after this keep this colour whatever the renderer's.
  ShapeBuilder& Finished(float r, float g, float b);
  // Faces round the round parts after this: few for small parts, which the software renderer
  // pays for by the vertex.
  ShapeBuilder& Sides(int sides);

  // A primitive shape as MeshRenderer.h sizes it, scaled, then turned, then moved to `at`.
  ShapeBuilder& Place(PrimitiveMesh mesh, Vector3 at, Vector3 scale,
                      Quaternion turn = Quaternion::identity());
  // A box or a cylinder `thickness` across, reaching from one point to the other.
  ShapeBuilder& Bar(PrimitiveMesh mesh, Vector3 from, Vector3 to, float thickness);
  // A block from its corners: the bottom four, then the top four above them, each four going
  // round the same way. Its faces are flat, so the corners may taper it or lean it.
  ShapeBuilder& Block(const std::array<Vector3, 8>& corners);
  // A block `bottom` wide (x) and deep (z) at height y0, `top` at y1, centred over (x, z).
  ShapeBuilder& Taper(Vector3 base, Vector2 bottom, Vector2 top, float height);
  // A closed outline in the side view (x of each point ahead along z, y up), without crossings,
  // pushed across from x = left to x = right.
  ShapeBuilder& Profile(const std::vector<Vector2>& outline, float left, float right);

private:
  // One flat triangle, wound and lit to face `out`.
  void Facet(Vector3 a, Vector3 b, Vector3 c, Vector3 out);
  uint32_t Add(Vector3 p, Vector3 n, Vector2 uv);

  ShapeData& s_;
  std::array<float, 4> finish_{1, 1, 1, 1};
  int sides_ = 8;
};
