#include "world/WorldTypes.h"

#include "world/LVLCompleteTrigger.h"

void RegisterWorldTypes(TypeRegistry& r) {
  r.Add<LVLCompleteTrigger>();
}
