#include "game/AllTypes.h"

#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/UiTypes.h"
#include "progress/ProgressTypes.h"

void RegisterAllTypes(TypeRegistry& r) {
  RegisterPhysicsTypes(r);
  RegisterUiTypes(r);
  RegisterProgressTypes(r);
}
