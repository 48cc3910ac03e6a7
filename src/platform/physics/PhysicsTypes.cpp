#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void RegisterPhysicsTypes(TypeRegistry& r) {
  r.Add<Collider>()
      .Add<BoxCollider>()
      .Add<SphereCollider>()
      .Add<CapsuleCollider>()
      .Add<CompoundCollider>()
      .Add<Rigidbody>();
}
