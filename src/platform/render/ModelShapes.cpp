/*
 * Builds the vehicle and people meshes from hand-placed parts, in metres, with y up and z ahead.
 * The entry point hands an empty shape to a builder, and one function for each kind appends its
 * parts. The builder remembers its finish and its number of round sides from call to call, so a
 * part takes whatever was set last before it, and moving a line can recolour it. Paired parts are
 * made by a loop over side -1 and 1, which mirrors x.
 */
#include "platform/render/ModelShapes.h"

#include <cmath>
#include <vector>

#include "platform/render/ShapeBuilder.h"

namespace {
using M = PrimitiveMesh;
constexpr float kPi = 3.14159265358979f;

// Finishes that no scene recolours.
struct Finish {
  float r, g, b;
};
constexpr Finish kTrim{0.12f, 0.12f, 0.13f}, kSteel{0.6f, 0.62f, 0.65f}, kRubber{0.2f, 0.2f, 0.21f},
    kGlass{0.12f, 0.17f, 0.25f}, kSkin{0.93f, 0.75f, 0.6f}, kCloth{0.18f, 0.2f, 0.28f},
    kBoots{0.1f, 0.08f, 0.07f}, kPlate{0.85f, 0.85f, 0.8f}, kBusRoof{0.85f, 0.85f, 0.85f},
    kBusStripe{0.15f, 0.2f, 0.55f};

// Returns the builder so that a part can follow in the same chain. The finish stays on after that
// part, until the next Painted or Finished.
ShapeBuilder& In(ShapeBuilder& b, Finish f) {
  return b.Finished(f.r, f.g, f.b);
}

// The underside of a side outline, back to front along z, rising over a wheel arch of radius r
// round each wheel centre (z, y).
void Arches(std::vector<Vector2>& outline, float bottom, std::initializer_list<Vector2> wheels,
            float r) {
  constexpr int kSteps = 6;
  for (Vector2 c : wheels) {
    // The wheels must come back to front, or the outline would cross itself. The car's front
    // wheel, at z 1.3 with r 0.45, leaves the underside at z 0.85, peaks at height 0.35 + 0.45 =
    // 0.8 and comes down at z 1.75.
    outline.push_back({c.x - r, bottom});
    for (int i = 0; i <= kSteps; ++i) {
      // From pi down to 0, so the points go forward over the top of the wheel.
      float angle = kPi - kPi * float(i) / kSteps;
      outline.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    }
    outline.push_back({c.x + r, bottom});
  }
}

// The car's glass: a cabin tapering inwards to the roof, sitting on the body's waist.
void CarGlass(ShapeBuilder& b) {
  // Painted although it is glass: as a mesh apart it takes its own renderer's colour, which can be
  // see-through while the body stays solid. Corner i + 4 stands above corner i, as Block expects.
  b.Painted().Block({Vector3{-0.86f, 0.96f, -1.5f},
                     {0.86f, 0.96f, -1.5f},
                     {0.86f, 0.92f, 0.95f},
                     {-0.86f, 0.92f, 0.95f},
                     {-0.72f, 1.42f, -1.05f},
                     {0.72f, 1.42f, -1.05f},
                     {0.72f, 1.42f, 0.1f},
                     {-0.72f, 1.42f, 0.1f}});
}

void Car(ShapeBuilder& b) {
  // One closed outline in (z, y): it starts at the lower back corner and goes forward under the
  // car, through both arches.
  std::vector<Vector2> flank{{-2.02f, 0.34f}};
  Arches(flank, 0.34f, {{-1.3f, 0.35f}, {1.3f, 0.35f}}, 0.45f);
  // Then up the nose, back over the bonnet and waist, and down the tail. Profile joins the last
  // point to the first.
  flank.insert(flank.end(), {{2.02f, 0.34f},
                             {2.08f, 0.52f},
                             {2.04f, 0.74f},
                             {1.85f, 0.83f},
                             {0.95f, 0.92f},
                             {-1.55f, 0.97f},
                             {-1.95f, 0.93f},
                             {-2.06f, 0.62f}});
  b.Painted().Profile(flank, -0.95f, 0.95f);
  // The roof over the glass, and the pillars holding it at the glass's edges.
  b.Taper({0, 1.4f, -0.47f}, {1.5f, 1.3f}, {1.44f, 1.2f}, 0.07f);
  // Front, middle and rear pillars lean inwards with the glass, from x 0.8 at the waist to 0.71 at
  // the roof for the front one. They are still painted, like the body.
  for (float side : {-1.0f, 1.0f}) {
    b.Bar(M::Box, {side * 0.8f, 0.93f, 0.93f}, {side * 0.71f, 1.42f, 0.1f}, 0.08f);
    b.Bar(M::Box, {side * 0.83f, 0.95f, -0.42f}, {side * 0.73f, 1.42f, -0.42f}, 0.09f);
    b.Bar(M::Box, {side * 0.83f, 0.97f, -1.5f}, {side * 0.71f, 1.42f, -1.05f}, 0.1f);
    b.Place(M::Box, {side * 1.0f, 0.98f, 0.75f}, {0.16f, 0.1f, 0.08f});  // mirror
  }
  In(b, kTrim).Place(M::Box, {0, 0.42f, 2.05f}, {1.96f, 0.2f, 0.16f});
  b.Place(M::Box, {0, 0.42f, -2.05f}, {1.96f, 0.2f, 0.16f});
  b.Place(M::Box, {0, 0.63f, 2.06f}, {1.0f, 0.13f, 0.04f});  // grille
  // Sills, still in trim. Centred at 0.955 and 0.04 wide, they reach x 0.975, 2.5 cm proud of the
  // flank at 0.95, so the two surfaces do not coincide.
  for (float side : {-1.0f, 1.0f}) b.Place(M::Box, {side * 0.955f, 0.4f, 0}, {0.04f, 0.1f, 1.6f});
  In(b, kPlate).Place(M::Box, {0, 0.6f, -2.055f}, {0.5f, 0.12f, 0.02f});
}

void Bus(ShapeBuilder& b) {
  std::vector<Vector2> flank{{-5.75f, 0.4f}};
  Arches(flank, 0.4f, {{-3.2f, 0.5f}, {3.6f, 0.5f}}, 0.62f);
  flank.insert(flank.end(), {{5.75f, 0.4f}, {5.8f, 1.8f}, {-5.75f, 1.8f}});
  b.Painted().Profile(flank, -1.25f, 1.25f);
  // The roof, and the pillars between the windows down both sides.
  b.Place(M::Box, {0, 2.92f, 0}, {2.5f, 0.16f, 11.56f});
  // Eight pillars a side, from z -5.68 to 5.66. The limit of 5.8 leaves slack, so rounding in the
  // repeated sum cannot drop the last. Each spans heights 1.8 to 2.84, from the top of the body to
  // the underside of the roof.
  for (float z = -5.68f; z < 5.8f; z += 1.62f)
    for (float side : {-1.0f, 1.0f})
      b.Place(M::Box, {side * 1.23f, 2.32f, z}, {0.06f, 1.04f, 0.14f});
  In(b, kBusRoof).Taper({0, 3.0f, 0}, {2.4f, 11.2f}, {2.1f, 10.6f}, 0.14f);
  In(b, kBusStripe).Place(M::Box, {0, 1.3f, 0}, {2.53f, 0.18f, 11.4f});
  In(b, kTrim).Place(M::Box, {0, 0.55f, 5.83f}, {2.55f, 0.3f, 0.14f});
  b.Place(M::Box, {0, 0.55f, -5.8f}, {2.55f, 0.3f, 0.14f});
  In(b, kGlass).Place(M::Box, {1.255f, 1.12f, 4.6f}, {0.02f, 1.2f, 1.1f});  // the door
}

void BusGlass(ShapeBuilder& b) {
  // The glass reaches x 1.22 and the pillars 1.26, so the pillars stand out in front of it.
  b.Painted().Place(M::Box, {0, 2.32f, 0.02f}, {2.44f, 1.04f, 11.5f});
}

// The bodywork over the engine; the frame, seat, fork, bars and exhaust are parts of their own.
void Motorbike(ShapeBuilder& b) {
  // Taper counts height from its base, Place from the middle: the tank spans 0.72 to 0.94, the
  // side covers 0.54 to 0.74.
  b.Painted().Taper({0, 0.72f, 0.2f}, {0.34f, 0.5f}, {0.26f, 0.4f}, 0.22f);  // tank
  b.Taper({0, 0.78f, 0.6f}, {0.36f, 0.18f}, {0.28f, 0.1f}, 0.32f);           // fairing
  b.Taper({0, 0.78f, -0.62f}, {0.24f, 0.3f}, {0.16f, 0.22f}, 0.14f);         // tail
  b.Place(M::Box, {0, 0.64f, -0.3f}, {0.3f, 0.2f, 0.42f});                   // side covers
  b.Bar(M::Box, {0, 0.72f, 0.78f}, {0, 0.6f, 0.9f}, 0.14f);                  // mudguard
  In(b, kRubber).Place(M::Box, {0, 0.45f, 0.05f}, {0.3f, 0.3f, 0.42f});      // engine
  for (float side : {-1.0f, 1.0f})
    b.Bar(M::Box, {side * 0.08f, 0.42f, -0.05f}, {side * 0.08f, 0.33f, -0.68f}, 0.06f);
}

void Helicopter(ShapeBuilder& b) {
  b.Painted().Sides(PrimitiveShapes::kSides).Place(M::Sphere, {0, 1.55f, 0.2f}, {2.2f, 2, 3.6f});
  // Sixteen sides were for the large cabin alone. Left on, they would make each thin cylinder
  // below 70 vertices instead of 38.
  b.Sides(8);
  // The tail boom narrows and rises to the fin.
  b.Block({Vector3{-0.3f, 1.45f, -1.2f},
           {0.3f, 1.45f, -1.2f},
           {0.1f, 1.95f, -5.2f},
           {-0.1f, 1.95f, -5.2f},
           {-0.3f, 2.05f, -1.2f},
           {0.3f, 2.05f, -1.2f},
           {0.1f, 2.2f, -5.2f},
           {-0.1f, 2.2f, -5.2f}});
  // The fin leans back as it rises. Its corners go round the other way from the boom's, which does
  // no harm, as Block finds the outward side of each face itself.
  b.Block({Vector3{-0.05f, 2.0f, -4.8f},
           {0.05f, 2.0f, -4.8f},
           {0.05f, 2.0f, -5.35f},
           {-0.05f, 2.0f, -5.35f},
           {-0.04f, 3.05f, -5.3f},
           {0.04f, 3.05f, -5.3f},
           {0.04f, 3.05f, -5.65f},
           {-0.04f, 3.05f, -5.65f}});
  b.Place(M::Box, {0, 2.0f, -4.4f}, {1.4f, 0.06f, 0.35f});
  b.Taper({0, 2.4f, -0.3f}, {1.0f, 1.6f}, {0.7f, 1.1f}, 0.35f);  // engine
  // The engine's top is at 2.75, so 15 cm of the mast shows above it.
  In(b, kSteel).Bar(M::Cylinder, {0, 2.6f, 0.2f}, {0, 2.9f, 0.2f}, 0.2f);
  for (float side : {-1.0f, 1.0f}) {
    // Each skid is a runner with its front end turned up, held by two struts that lean in from x
    // 0.9 to 0.6 under the cabin.
    float x = side * 0.9f;
    b.Bar(M::Cylinder, {x, 0.06f, -1.2f}, {x, 0.06f, 1.8f}, 0.09f);
    b.Bar(M::Cylinder, {x, 0.06f, 1.8f}, {x, 0.25f, 2.1f}, 0.09f);
    for (float z : {-0.5f, 1.0f}) b.Bar(M::Cylinder, {x, 0.06f, z}, {side * 0.6f, 0.85f, z}, 0.07f);
  }
}

void Rotor(ShapeBuilder& b) {
  // Two crossed blades centred on the origin, so that turning the object about y spins them in
  // place.
  b.Painted().Place(M::Box, {0, 0, 0}, {9, 0.05f, 0.32f});
  b.Place(M::Box, {0, 0, 0}, {0.32f, 0.05f, 9});
  In(b, kSteel).Place(M::Cylinder, {0, 0, 0}, {0.4f, 0.06f, 0.4f});
}

// A head turned ahead, and the neck under it.
void Head(ShapeBuilder& b, Vector3 at) {
  // `at` is the middle of the head. The neck ends 0.1 below it and the skull reaches 0.14 below,
  // so they overlap and leave no gap. The skin finish is still on when this returns.
  In(b, kSkin).Bar(M::Cylinder, at - Vector3{0, 0.26f, 0}, at - Vector3{0, 0.1f, 0}, 0.11f);
  b.Place(M::Sphere, at, {0.24f, 0.28f, 0.26f});
  b.Place(M::Box, at + Vector3{0, -0.01f, 0.13f}, {0.04f, 0.05f, 0.05f});  // nose
}

void Figure(ShapeBuilder& b) {
  b.Painted().Taper({0, 0.92f, 0}, {0.36f, 0.22f}, {0.44f, 0.25f}, 0.54f);
  b.Bar(M::Capsule, {-0.2f, 1.42f, 0}, {0.2f, 1.42f, 0}, 0.22f);  // shoulders
  In(b, kCloth).Taper({0, 0.8f, 0}, {0.34f, 0.22f}, {0.36f, 0.22f}, 0.14f);
  for (float side : {-1.0f, 1.0f})
    b.Bar(M::Capsule, {side * 0.1f, 0.9f, 0}, {side * 0.11f, 0.12f, 0}, 0.16f);
  // The belt covers heights 0.9 to 0.94, where torso and hips overlap, and is half a centimetre
  // larger all round so that it shows.
  In(b, kTrim).Taper({0, 0.9f, 0}, {0.37f, 0.23f}, {0.37f, 0.23f}, 0.04f);  // belt
  In(b, kBoots);
  for (float side : {-1.0f, 1.0f})
    b.Place(M::Box, {side * 0.11f, 0.05f, 0.04f}, {0.13f, 0.1f, 0.27f});
  Head(b, {0, 1.72f, 0});
}

void Rider(ShapeBuilder& b) {
  // Leaning on to the handlebars ahead.
  b.Painted().Block({Vector3{-0.18f, 0.05f, -0.19f},
                     {0.18f, 0.05f, -0.19f},
                     {0.18f, 0.05f, 0.03f},
                     {-0.18f, 0.05f, 0.03f},
                     {-0.22f, 0.6f, -0.03f},
                     {0.22f, 0.6f, -0.03f},
                     {0.22f, 0.6f, 0.23f},
                     {-0.22f, 0.6f, 0.23f}});
  b.Bar(M::Capsule, {-0.2f, 0.56f, 0.1f}, {0.2f, 0.56f, 0.1f}, 0.22f);
  In(b, kCloth);
  for (float side : {-1.0f, 1.0f}) {
    b.Bar(M::Capsule, {side * 0.14f, 0.04f, -0.08f}, {side * 0.16f, 0.06f, 0.44f}, 0.17f);
    b.Bar(M::Capsule, {side * 0.16f, 0.06f, 0.42f}, {side * 0.18f, -0.4f, 0.5f}, 0.14f);
  }
  In(b, kBoots);
  for (float side : {-1.0f, 1.0f})
    b.Place(M::Box, {side * 0.18f, -0.45f, 0.56f}, {0.12f, 0.1f, 0.24f});
  Head(b, {0, 0.86f, 0.14f});
}

// An arm hanging from its middle: the shoulder up, the hand down.
void Arm(ShapeBuilder& b) {
  // Upper arm and forearm overlap at the origin, the elbow. The shoulder end is 0.3 m above it, so
  // a scene that swings the arm from the shoulder must move the object as well as turn it.
  b.Painted().Bar(M::Capsule, {0, 0.3f, 0}, {0, -0.02f, 0}, 0.12f);
  b.Bar(M::Capsule, {0, 0.02f, 0}, {0, -0.26f, 0.01f}, 0.1f);
  b.Place(M::Sphere, {0, -0.32f, 0.01f}, {0.09f, 0.12f, 0.07f});
}

// A tyre on a steel rim round its hub, standing along y as the cylinder does.
void Wheel(ShapeBuilder& b) {
  b.Painted().Sides(12).Place(M::Cylinder, {0, 0, 0}, {1, 1, 1});
  // Each smaller disc is a little thicker than the one around it, with faces at 1, 1.04 and 1.08
  // from the middle, so rim and hub show on both sides.
  In(b, kSteel).Place(M::Cylinder, {0, 0, 0}, {0.62f, 1.04f, 0.62f});
  In(b, kRubber).Place(M::Cylinder, {0, 0, 0}, {0.2f, 1.08f, 0.2f});
}
}  // namespace

ShapeData ModelShapes::Make(PrimitiveMesh mesh) {
  ShapeData s;
  ShapeBuilder b(s);
  switch (mesh) {
    case M::Car:
      Car(b);
      break;
    case M::CarGlass:
      CarGlass(b);
      break;
    case M::Bus:
      Bus(b);
      break;
    case M::BusGlass:
      BusGlass(b);
      break;
    case M::Motorbike:
      Motorbike(b);
      break;
    case M::Helicopter:
      Helicopter(b);
      break;
    case M::Rotor:
      Rotor(b);
      break;
    case M::Figure:
      Figure(b);
      break;
    case M::Rider:
      Rider(b);
      break;
    case M::Arm:
      Arm(b);
      break;
    case M::Wheel:
      Wheel(b);
      break;
    // A primitive kind ends here with no vertices. It must not be passed back to PrimitiveShapes,
    // which sends the kinds it does not build here: the two would call each other without end.
    default:
      break;
  }
  return s;
}
