/*
 * Enters the vehicle components in the type registry through one chain of Add calls, and sets up
 * the player seat's class-wide state beside them. A new component needs both its include and its
 * own Add here.
 */
#include "platform/vehicles/VehicleTypes.h"

#include "platform/vehicles/AiCarDriver.h"
#include "platform/vehicles/CarAiDriver.h"
#include "platform/vehicles/CarPhysicsController.h"
#include "platform/vehicles/CharacterController.h"
#include "platform/vehicles/ClipPlayer.h"
#include "platform/vehicles/EngineSound.h"
#include "platform/vehicles/GoalPointer.h"
#include "platform/vehicles/HelicopterCamera.h"
#include "platform/vehicles/HelicopterController.h"
#include "platform/vehicles/MapView.h"
#include "platform/vehicles/MiniMap.h"
#include "platform/vehicles/MotorbikeCamera.h"
#include "platform/vehicles/MotorbikeController.h"
#include "platform/vehicles/PlayerSeat.h"
#include "platform/vehicles/RoadRoute.h"
#include "platform/vehicles/SmoothFollowCamera.h"
#include "platform/vehicles/Speedometer.h"
#include "platform/vehicles/SplineMover.h"
#include "platform/vehicles/VehicleLook.h"

void RegisterVehicleTypes(TypeRegistry& r) {
  // PlayerSeat has only static members and is no component, so it registers its lock and its reset
  // with ClassState and not with the registry.
  PlayerSeat::Register();
  // CarAiDriver and AiCarDriver are two separate types, and each needs its own entry.
  r.Add<MiniMap>()
      .Add<VehicleLook>()
      .Add<MapView>()
      .Add<GoalPointer>()
      .Add<Speedometer>()
      .Add<EngineSound>()
      .Add<MotorbikeController>()
      .Add<MotorbikeCamera>()
      .Add<SmoothFollowCamera>()
      .Add<HelicopterCamera>()
      .Add<HelicopterController>()
      .Add<CarPhysicsController>()
      .Add<CarAiDriver>()
      .Add<AiCarDriver>()
      .Add<SplineMover>()
      .Add<RoadRoute>()
      .Add<CharacterController>()
      .Add<ClipPlayer>();
}
