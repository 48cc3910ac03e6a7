// Collider.h — a collision shape on an object: a box, a sphere or a capsule, solid or a
// trigger volume, with an enabled switch.
#pragma once
#include "platform/runtime/Component.h"

enum class ColliderShape { Box, Sphere, Capsule, Compound };

class Collider : public Component {
public:
  bool isTrigger = false;
  Vector3 center;
  Vector3 size = Vector3::one();  // box
  float radius = 0.5f;            // sphere, capsule
  float height = 2.0f;            // capsule, along its local y axis

  virtual ColliderShape shape() const = 0;
  // The physics world that owns this collider's body, if any; scripted contacts need none.
  void* physicsBody = nullptr;

  static void Describe(TypeBuilder<Collider>& t) {
    t.Field<&Collider::isTrigger>("isTrigger").Field<&Collider::center>("center");
  }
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
