// Collider.h — a collision shape on an object: a box, a sphere, a capsule or a compound of
// those, solid or a trigger volume, with an enabled switch. Solid colliders on an object with
// a Rigidbody, or below one, move with that body; the others are static geometry.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Compound };

// One piece of a compound collider, placed in the collider's own space.
struct ColliderPart {
  ColliderShape shape = ColliderShape::Box;
  Vector3 center;
  Quaternion rotation;
  Vector3 size = Vector3::one();  // box
  float radius = 0.5f;            // sphere, capsule
  float height = 2.0f;            // capsule, along the part's y axis, caps included

  std::string kind() const;
  void setKind(std::string kind);  // "box", "sphere" or "capsule"

  static void Describe(TypeBuilder<ColliderPart>& t) {
    t.Property<&ColliderPart::kind, &ColliderPart::setKind>("kind")
        .Field<&ColliderPart::center>("center")
        .Field<&ColliderPart::rotation>("rotation")
        .Field<&ColliderPart::size>("size")
        .Field<&ColliderPart::radius>("radius")
        .Field<&ColliderPart::height>("height");
  }
};

// The shape fields are read when the collider is placed in the world; a later change takes
// effect at the next step once the collider hears of it (OnValidate), as it does when a script
// or a test sets a field by name.
class Collider : public Component {
public:
  bool isTrigger = false;
  Vector3 center;
  Vector3 size = Vector3::one();    // box
  float radius = 0.5f;              // sphere, capsule
  float height = 2.0f;              // capsule, along its local y axis, caps included
  std::vector<ColliderPart> parts;  // compound
  std::string surface;              // the kind of ground it is to a tyre: road, grass, ...

  virtual ColliderShape shape() const = 0;
  // The body this collider moves with: a Rigidbody on its object or above it, or none.
  Rigidbody* attachedRigidbody() const;
  void OnValidate() override;

  static void Describe(TypeBuilder<Collider>& t) {
    t.Field<&Collider::isTrigger>("isTrigger")
        .Field<&Collider::center>("center")
        .Field<&Collider::surface>("surface");
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsWorld;
  void* physicsEntry_ = nullptr;  // the physics world's record of this collider, while enabled
};

class BoxCollider : public Collider {
public:
  ColliderShape shape() const override { return ColliderShape::Box; }
  static void Describe(TypeBuilder<BoxCollider>& t) {
    t.Inherit<Collider>().Field<&BoxCollider::size>("size");
  }
};

class SphereCollider : public Collider {
public:
  ColliderShape shape() const override { return ColliderShape::Sphere; }
  static void Describe(TypeBuilder<SphereCollider>& t) {
    t.Inherit<Collider>().Field<&SphereCollider::radius>("radius");
  }
};

class CapsuleCollider : public Collider {
public:
  ColliderShape shape() const override { return ColliderShape::Capsule; }
  static void Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Inherit<Collider>().Field<&CapsuleCollider::radius>("radius").Field<&CapsuleCollider::height>(
        "height");
  }
};

// Several boxes, spheres and capsules acting as one collider: a building of two blocks, an
// L-shaped area.
class CompoundCollider : public Collider {
public:
  ColliderShape shape() const override { return ColliderShape::Compound; }
  static void Describe(TypeBuilder<CompoundCollider>& t) {
    t.Inherit<Collider>().Field<&CompoundCollider::parts>("parts");
  }
};
