// PhysicsWorld.h — the rigid-body world: every enabled collider and rigid body, stepped once
// per fixed step by the contact dispatcher, which it tells which trigger volumes touch what.
// A trigger volume reports the solid colliders that move with a Rigidbody; one that rides on
// a body reports static geometry too. Volumes never report each other, nor the body they ride
// on, so scenes without bodies get only scripted contacts.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/ContactDispatcher.h"

class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

class PhysicsWorld : public ContactSource {
public:
  static PhysicsWorld& Get();  // the current runtime's, made on first use

  // Steps with the current runtime's contact dispatcher while it lives.
  PhysicsWorld();
  ~PhysicsWorld() override;

  static constexpr Vector3 kGravity{0, -9.81f, 0};

  // Colliders and bodies join while enabled and active.
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  // The collider's shape fields may have changed: they are compared at the next step.
  void Reshape(Collider* collider);
  // The body a placed collider moves with (nullptr for static geometry); `known` is false
  // for a collider the world has not placed yet.
  static Rigidbody* AttachedBody(const Collider* collider, bool& known);

  // The nearest solid collider along the ray (triggers are not hit), skipping the colliders
  // of `ignore` and everything below it.
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                    const GameObject* ignore = nullptr);
  // The first solid collider a capsule (upright, `height` with its caps) meets moving from
  // `from` to `to`; `distance` is how far it gets.
  std::optional<RaycastHit> SweepCapsule(Vector3 from, Vector3 to, float radius, float height,
                                         const GameObject* ignore = nullptr);

  void Step(float dt) override;
  void CollectTouching(std::vector<ColliderPair>& out) override;
  void Clear() override;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
