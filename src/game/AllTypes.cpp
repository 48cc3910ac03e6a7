#include "game/AllTypes.h"

#include "level/LevelTypes.h"
#include "menus/MenusTypes.h"
#include "platform/input/InputTypes.h"
#include "platform/media/MediaTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/sdk/SdkTypes.h"
#include "platform/ui/UiTypes.h"
#include "platform/vehicles/VehicleTypes.h"
#include "presentation/PresentationTypes.h"
#include "progress/ProgressTypes.h"
#include "services/ServicesTypes.h"
#include "world/WorldTypes.h"

void RegisterAllTypes(TypeRegistry& r) {
  RegisterPhysicsTypes(r);
  RegisterUiTypes(r);
  RegisterInputTypes(r);
  RegisterMediaTypes(r);
  RegisterRenderTypes(r);
  RegisterVehicleTypes(r);
  RegisterProgressTypes(r);
  RegisterMenusTypes(r);
  RegisterPresentationTypes(r);
  RegisterSdkTypes(r);
  RegisterServicesTypes(r);
  RegisterLevelTypes(r);
  RegisterWorldTypes(r);
}
