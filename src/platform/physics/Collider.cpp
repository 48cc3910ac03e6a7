#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"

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

void Collider::OnEnable() {
  PhysicsWorld::Get().Add(this);
}

void Collider::OnDisable() {
  PhysicsWorld::Get().Remove(this);
}
