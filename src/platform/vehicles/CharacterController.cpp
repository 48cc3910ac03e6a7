#include "platform/vehicles/CharacterController.h"

#include "platform/physics/PhysicsWorld.h"

namespace {
constexpr int kSlides = 3;             // a move is cut into at most this many slides
constexpr float kGroundNormal = 0.7f;  // surfaces at most ~45° steep are ground
}  // namespace

void CharacterController::Move(Vector3 motion) {
  PhysicsWorld& world = PhysicsWorld::Get();
  Vector3 middle = transform()->TransformPoint(center);
  const Vector3 start = middle;
  bool grounded = false;
  for (int i = 0; i < kSlides && motion.magnitude() > 1e-5f; ++i) {
    auto hit = world.SweepCapsule(middle, middle + motion, radius, height, gameObject());
    if (!hit) {
      middle += motion;
      break;
    }
    float length = motion.magnitude();
    Vector3 direction = motion / length;
    float travel = std::max(hit->distance - skinWidth, 0.0f);
    middle += direction * travel;
    if (hit->normal.y >= kGroundNormal) grounded = true;
    // What is left of the move, without the part that pushes into the surface.
    Vector3 rest = direction * (length - travel);
    motion = rest - hit->normal * Vector3::Dot(rest, hit->normal);
  }
  isGrounded = grounded;
  transform()->setPosition(transform()->position() + (middle - start));
}
