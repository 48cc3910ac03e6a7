#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/Collider.h"

void RegisterPhysicsTypes(TypeRegistry& r) {
  r.Add<Collider>().Add<BoxCollider>().Add<SphereCollider>().Add<CapsuleCollider>();
}
