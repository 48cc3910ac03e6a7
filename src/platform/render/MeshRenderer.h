// MeshRenderer.h — draws its object as a lit shape in a colour, optionally textured, through a
// material or not. Primitive shapes at scale 1: a 1 m cube, a sphere 1 m across, a cylinder and a
// capsule 1 m across and 2 m tall, a plane of 10 m by 10 m facing up; all centred on the object.
// Built meshes at scale 1 are life-size and stand on the object's origin, facing +z: a car (4 m
// by 1.9 m) and a bus (11.5 m by 2.5 m), each with its glass apart, a motorbike, a helicopter with
// its rotor blades apart, a standing figure and a seated rider (their arms apart, so that scenes
// can raise them), and a wheel sized as the cylinder is. The renderer's colour and texture paint a
// built mesh's body (the car's paint, the figure's shirt); tyres, glass, trim and skin keep their
// own.
#pragma once
#include <cstddef>

#include "platform/media/Material.h"
#include "platform/media/Texture.h"
#include "platform/runtime/Asset.h"
#include "platform/runtime/Component.h"

enum class PrimitiveMesh {
  Box,
  Sphere,
  Cylinder,
  Capsule,
  Plane,
  Car,
  CarGlass,
  Bus,
  BusGlass,
  Motorbike,
  Helicopter,
  Rotor,
  Figure,
  Rider,
  Arm,
  Wheel,
};
inline constexpr size_t kMeshKinds = size_t(PrimitiveMesh::Wheel) + 1;

// Scene files and scripts name the shapes: "box", "sphere", "cylinder", "capsule", "plane", and
// the built meshes "car", "carGlass", "bus", "busGlass", "motorbike", "helicopter", "rotor",
// "figure", "rider", "arm", "wheel".
template <>
struct Codec<PrimitiveMesh> {
  static ValueType Make();
};

class MeshRenderer : public Component {
public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Color color;                // multiplies the texture; alpha below 1 sees through, and
                              // then the texture's alpha counts too
  AssetRef<Texture> texture;  // none: the plain colour
  // Shared with other renderers: its main texture, when it has one, takes the place of
  // `texture`, and its main texture's offset slides whichever is drawn.
  AssetRef<Material> material;
  bool castShadows = true;   // false for a room's walls and roof, which would darken its inside
  bool doubleSided = false;  // both faces show: a room seen from within, a sign from behind
  // How many times the texture repeats across the shape: a road 14 m wide and 530 m long
  // takes [1, 38] to keep its lane markings the right length.
  Vector2 tiling{1, 1};
  // How far it shines by itself, 0 to 1: 1 shows its colour whatever the light (a lamp).
  float glow = 0;

  static void Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field<&MeshRenderer::mesh>("mesh")
        .Field<&MeshRenderer::color>("color")
        .Field<&MeshRenderer::texture>("texture")
        .Field<&MeshRenderer::material>("material")
        .Field<&MeshRenderer::castShadows>("castShadows")
        .Field<&MeshRenderer::doubleSided>("doubleSided")
        .Field<&MeshRenderer::tiling>("tiling")
        .Field<&MeshRenderer::glow>("glow");
  }
};
