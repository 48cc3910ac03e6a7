/*
 * Registers the physics components with the type registry, the base Collider ahead of the
 * colliders that inherit its fields.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WaterVolume.h"

void RegisterPhysicsTypes(TypeRegistry& r) {
  r.Add<Collider>()
      .Add<BoxCollider>()
      .Add<SphereCollider>()
      .Add<CapsuleCollider>()
      .Add<CompoundCollider>()
      .Add<Rigidbody>()
      .Add<WaterVolume>();
}
