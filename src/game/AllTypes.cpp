/*
 * Hands one registry to seven registration functions, the engine's first; a new folder of types
 * needs its include and its call here.
 */
#include "game/AllTypes.h"

#include "level/LevelTypes.h"
#include "menus/MenusTypes.h"
#include "platform/EngineTypes.h"
#include "presentation/PresentationTypes.h"
#include "progress/ProgressTypes.h"
#include "services/ServicesTypes.h"
#include "world/WorldTypes.h"

void RegisterAllTypes(TypeRegistry& r) {
  RegisterEngineTypes(r);
  RegisterProgressTypes(r);
  RegisterMenusTypes(r);
  RegisterPresentationTypes(r);
  RegisterServicesTypes(r);
  RegisterLevelTypes(r);
  RegisterWorldTypes(r);
}
