/*
 * Appends parts to one shared ShapeData as vertices and triangles. Tapers become blocks, and
 * blocks and pushed-out outlines are cut into flat triangles, each turned to face outwards; bars
 * are worked out as a size and a turn, then placed as whole primitives. Each vertex is stamped
 * with the finish in force when it is added, so a later change of finish leaves earlier parts as
 * they are.
 */
#include "platform/render/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

namespace {
float Cross(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

// Twice the outline's area: above 0 when it runs anticlockwise (z to the right, y up).
float TwiceArea(const std::vector<Vector2>& outline) {
  float sum = 0;
  // The remainder joins the last point to the first. A unit square run anticlockwise sums to 2.
  for (size_t i = 0; i < outline.size(); ++i)
    sum += Cross(outline[i], outline[(i + 1) % outline.size()]);
  return sum;
}

// Needs a, b, c anticlockwise. A point exactly on an edge counts as outside.
bool Inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(b - a, p - a) > 0 && Cross(c - b, p - b) > 0 && Cross(a - c, p - c) > 0;
}

// The outline cut into triangles by clipping its ears; `outline` runs anticlockwise.
std::vector<std::array<size_t, 3>> Ears(const std::vector<Vector2>& outline) {
  // Indices of the corners not yet cut off, so that the triangles still refer to the whole
  // outline.
  std::vector<size_t> left(outline.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = i;
  std::vector<std::array<size_t, 3>> triangles;
  while (left.size() >= 3) {
    bool clipped = false;
    for (size_t k = 0; k < left.size() && !clipped; ++k) {
      size_t a = left[(k + left.size() - 1) % left.size()], b = left[k],
             c = left[(k + 1) % left.size()];
      Vector2 pa = outline[a], pb = outline[b], pc = outline[c];
      // A straight corner gives 0 and is passed over as well, as its triangle would have no area.
      if (Cross(pb - pa, pc - pb) <= 0) continue;  // a reflex corner is no ear
      bool empty = std::none_of(left.begin(), left.end(), [&](size_t o) {
        return o != a && o != b && o != c && Inside(outline[o], pa, pb, pc);
      });
      if (!empty) continue;
      triangles.push_back({a, b, c});
      // Each pass removes one corner, so the loop must end: n corners give at most n - 2
      // triangles.
      left.erase(left.begin() + std::ptrdiff_t(k));
      clipped = true;
    }
    if (!clipped) break;  // only straight corners are left: nothing more to fill
  }
  return triangles;
}

Vector3 Mean(std::initializer_list<Vector3> points) {
  Vector3 sum;
  for (Vector3 p : points) sum += p;
  return sum / float(points.size());
}
}  // namespace

ShapeBuilder& ShapeBuilder::Painted() {
  finish_ = {1, 1, 1, 1};
  return *this;
}

ShapeBuilder& ShapeBuilder::Finished(float r, float g, float b) {
  finish_ = {r, g, b, 0};
  return *this;
}

ShapeBuilder& ShapeBuilder::Sides(int sides) {
  sides_ = sides;
  return *this;
}

uint32_t ShapeBuilder::Add(Vector3 p, Vector3 n, Vector2 uv) {
  s_.vertices.push_back({{p.x, p.y, p.z},
                         {n.x, n.y, n.z},
                         {uv.x, uv.y},
                         {finish_[0], finish_[1], finish_[2], finish_[3]}});
  return uint32_t(s_.vertices.size() - 1);
}

void ShapeBuilder::Facet(Vector3 a, Vector3 b, Vector3 c, Vector3 out) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  if (n.magnitude() < 1e-9f) return;  // corners drawn together: nothing to see
  // `out` need only point roughly outwards, as its sign against the normal is what counts.
  // Swapping two corners reverses the winding, and the normal is flipped to match it.
  if (Vector3::Dot(n, out) < 0) {
    std::swap(b, c);
    n = -n;
  }
  n = n.normalized();
  // The texture laid flat along the face's nearest axis.
  auto uv = [&](Vector3 p) -> Vector2 {
    // One texture unit per metre: a car's flank, facing x, takes (z, y). On a tie x goes before y,
    // and y before z.
    float ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    if (ax >= ay && ax >= az) return {p.z, p.y};
    if (ay >= az) return {p.x, p.z};
    return {p.x, p.y};
  };
  // Three vertices of its own for each triangle, shared with no neighbour, so that edges stay
  // sharp in the light.
  uint32_t first = Add(a, n, uv(a));
  Add(b, n, uv(b));
  Add(c, n, uv(c));
  s_.indices.insert(s_.indices.end(), {first, first + 1, first + 2});
}

// Each scale must be above 0: the normals are divided by it, and a negative one would mirror the
// part without reversing its triangles.
ShapeBuilder& ShapeBuilder::Place(PrimitiveMesh mesh, Vector3 at, Vector3 scale, Quaternion turn) {
  ShapeData part = PrimitiveShapes::Make(mesh, sides_);
  // Taken before any vertex is added, since the part's indices count from its own 0: index 5 in a
  // mesh that already has 100 vertices becomes 105.
  auto first = uint32_t(s_.vertices.size());
  for (const ShapeVertex& v : part.vertices) {
    Vector3 p = turn * Vector3::Scale({v.position[0], v.position[1], v.position[2]}, scale) + at;
    // Normals scale by the inverse, so that a flattened sphere still lights as its surface.
    Vector3 n =
        turn *
        Vector3{v.normal[0] / scale.x, v.normal[1] / scale.y, v.normal[2] / scale.z}.normalized();
    Add(p, n, {v.uv[0], v.uv[1]});
  }
  for (uint32_t i : part.indices) s_.indices.push_back(first + i);
  return *this;
}

ShapeBuilder& ShapeBuilder::Bar(PrimitiveMesh mesh, Vector3 from, Vector3 to, float thickness) {
  Vector3 along = to - from;
  float length = along.magnitude();
  Quaternion turn = Quaternion::LookRotation(along, Vector3::up());
  // A box is 1 m long at scale 1 and takes the length whole; a cylinder or capsule is 2 m tall and
  // takes half, so a 3 m bar gets 1.5. The two ends must differ, or the scale would be 0.
  if (mesh == PrimitiveMesh::Box)
    return Place(mesh, (from + to) / 2, {thickness, thickness, length}, turn);
  // Round shapes stand along y: tip them forward onto z first.
  return Place(mesh, (from + to) / 2, {thickness, length / 2, thickness},
               turn * Quaternion::AngleAxis(90, Vector3::right()));
}

ShapeBuilder& ShapeBuilder::Block(const std::array<Vector3, 8>& c) {
  Vector3 centre;
  for (Vector3 p : c) centre += p;
  centre = centre / 8;
  auto quad = [&](int a, int b, int d, int e) {
    // Outwards is from the block's middle to the face's middle, which holds as long as the block
    // is convex.
    Vector3 out = Mean({c[a], c[b], c[d], c[e]}) - centre;
    Facet(c[a], c[b], c[d], out);
    Facet(c[a], c[d], c[e], out);
  };
  quad(0, 1, 2, 3);
  quad(4, 5, 6, 7);
  // The four sides, each from a bottom edge and the top edge above it; the last, i = 3, joins
  // corners 3, 0, 4 and 7.
  for (int i = 0; i < 4; ++i) quad(i, (i + 1) % 4, (i + 1) % 4 + 4, i + 4);
  return *this;
}

ShapeBuilder& ShapeBuilder::Taper(Vector3 base, Vector2 bottom, Vector2 top, float height) {
  auto ring = [&](Vector2 size, float y) {
    float w = size.x / 2, d = size.y / 2;
    return std::array<Vector3, 4>{
        Vector3{base.x - w, y, base.z - d}, Vector3{base.x + w, y, base.z - d},
        Vector3{base.x + w, y, base.z + d}, Vector3{base.x - w, y, base.z + d}};
  };
  auto low = ring(bottom, base.y), high = ring(top, base.y + height);
  return Block({low[0], low[1], low[2], low[3], high[0], high[1], high[2], high[3]});
}

ShapeBuilder& ShapeBuilder::Profile(const std::vector<Vector2>& given, float left, float right) {
  std::vector<Vector2> outline = given;
  // Both the ear cutting and the outward rule for edges below count on an anticlockwise outline,
  // so a clockwise one is turned round in the copy.
  if (TwiceArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  auto at = [&](size_t i, float x) { return Vector3{x, outline[i].y, outline[i].x}; };
  for (const auto& t : Ears(outline)) {
    Facet(at(t[0], left), at(t[1], left), at(t[2], left), {-1, 0, 0});
    Facet(at(t[0], right), at(t[1], right), at(t[2], right), {1, 0, 0});
  }
  for (size_t i = 0; i < outline.size(); ++i) {
    size_t j = (i + 1) % outline.size();
    // An edge along the bottom, d = (1, 0), gives (0, -1, 0): straight down.
    Vector2 d = outline[j] - outline[i];
    // Anticlockwise, the outside lies to the right of each edge.
    Vector3 out{0, -d.x, d.y};
    Facet(at(i, left), at(i, right), at(j, right), out);
    Facet(at(i, left), at(j, right), at(j, left), out);
  }
  return *this;
}
