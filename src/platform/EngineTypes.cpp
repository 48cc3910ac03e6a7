/*
 * Registers the component types of the engine's modules in one registry by calling each module's
 * own function in turn, so that callers need one entry point.
 */
#include "platform/EngineTypes.h"

#include "platform/input/InputTypes.h"
#include "platform/media/MediaTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/sdk/SdkTypes.h"
#include "platform/ui/UiTypes.h"
#include "platform/vehicles/VehicleTypes.h"

void RegisterEngineTypes(TypeRegistry& r) {
  RegisterPhysicsTypes(r);
  RegisterUiTypes(r);
  RegisterInputTypes(r);
  RegisterMediaTypes(r);
  RegisterRenderTypes(r);
  RegisterVehicleTypes(r);
  RegisterSdkTypes(r);
}
