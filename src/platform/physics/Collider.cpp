/*
 * Passes a collider's life on to the physics world: enabling adds it, disabling removes it, and an
 * edited field queues it for a shape check at the next step. The rest turns part kinds into words
 * and back.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"

std::string ColliderPart::kind() const {
  switch (shape) {
    case ColliderShape::Sphere:
      return "sphere";
    case ColliderShape::Capsule:
      return "capsule";
    default:
      return "box";
  }
}

void ColliderPart::setKind(std::string k) {
  if (k == "box") {
    shape = ColliderShape::Box;
  } else if (k == "sphere") {
    shape = ColliderShape::Sphere;
  } else if (k == "capsule") {
    shape = ColliderShape::Capsule;
  } else {
    throw FieldError("", "unknown part kind '" + k + "' (box, sphere or capsule)");
  }
}

// The world's answer counts once the collider is placed, even if it is no body. Until then the
// nearest active Rigidbody up the transforms is taken.
Rigidbody* Collider::attachedRigidbody() const {
  bool known = false;
  Rigidbody* placed = PhysicsWorld::AttachedBody(this, known);
  if (known) return placed;
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
      return rb;
  return nullptr;
}

void Collider::OnValidate() {
  PhysicsWorld::Get().Reshape(this);
}

void Collider::OnEnable() {
  PhysicsWorld::Get().Add(this);
}

void Collider::OnDisable() {
  PhysicsWorld::Get().Remove(this);
}
