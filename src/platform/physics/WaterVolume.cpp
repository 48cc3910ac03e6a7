#include "platform/physics/WaterVolume.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

void WaterVolume::OnTriggerStay(Collider* other) {
  Rigidbody* body = other->attachedRigidbody();
  if (!body || body->isKinematic) return;
  // A body of several colliders is carried once.
  if (std::none_of(inside_.begin(), inside_.end(), [&](const auto& b) { return b.get() == body; }))
    inside_.emplace_back(body);
}

void WaterVolume::FixedUpdate() {
  for (const ObjectRef<Rigidbody>& ref : inside_) {
    Rigidbody* body = ref.get();
    if (!body || body->isKinematic) continue;
    Vector3 carried = -PhysicsWorld::kGravity * (body->useGravity ? buoyancy : 0.0f);
    body->AddForce((carried - body->velocity() * drag) * body->mass);
  }
  inside_.clear();
}
