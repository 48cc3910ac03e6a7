/*
 * Trigger contacts gather bodies in one list, and the fixed update spends it. That update first
 * dries the bodies that left, then pushes and marks those listed, and keeps them as the held set
 * to compare with next time. Disabling dries whatever is still held.
 */
#include "platform/physics/WaterVolume.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

void WaterVolume::OnTriggerStay(Collider* other) {
  Rigidbody* body = other->attachedRigidbody();
  if (!body || body->isKinematic) return;
  // A body of several colliders is carried once.
  if (std::none_of(inside_.begin(), inside_.end(), [&](const auto& b) { return b.get() == body; }))
    inside_.emplace_back(body);
}

void WaterVolume::FixedUpdate() {
  Release(inside_);
  float surface = Surface();
  for (const ObjectRef<Rigidbody>& ref : inside_) {
    Rigidbody* body = ref.get();
    if (!body || body->isKinematic) continue;
    Vector3 carried = -PhysicsWorld::kGravity * (body->useGravity ? buoyancy : 0.0f);
    // Multiplying by mass makes the acceleration the same for all bodies: at buoyancy 0.7 the
    // water gives back 6.87 of 9.81, and drag 1.5 balances the other 2.94 at a sinking speed of
    // about 1.96 m/s.
    body->AddForce((carried - body->velocity() * drag) * body->mass);
    body->waterLevel_ = surface;
    body->heldBy_ = this;
  }
  held_ = std::move(inside_);
  inside_.clear();
}

void WaterVolume::OnDisable() {
  // An empty list spares no body.
  Release({});
  held_.clear();
  inside_.clear();
}

void WaterVolume::Release(const std::vector<ObjectRef<Rigidbody>>& still) {
  for (const ObjectRef<Rigidbody>& ref : held_) {
    Rigidbody* body = ref.get();
    // A body gone on into the next water stays wet.
    if (body && body->heldBy_ == this &&
        std::none_of(still.begin(), still.end(), [&](const auto& b) { return b.get() == body; })) {
      body->waterLevel_.reset();
      body->heldBy_ = nullptr;
    }
  }
}

float WaterVolume::Surface() const {
  const Transform* t = transform();
  float top = t->position().y;
  // A box centred at 0 with height 4 and scale 1.5, on an object at y 2, has its surface at 5;
  // without a box it is the object's own height.
  if (const auto* box = gameObject()->GetComponent<BoxCollider>())
    top += (box->center.y + box->size.y / 2) * t->lossyScale().y;
  return top;
}
