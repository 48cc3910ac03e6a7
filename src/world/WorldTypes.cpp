/*
 * Adds the world behaviours to the registry it is handed. Each Add names a concrete class, so that
 * class's header has to be included above, and a new behaviour needs both its include and its
 * entry in the chain. A class brings its own Describe, which lists its fields and, as in
 * PoliceCaught, the methods that are called by name.
 */
#include "world/WorldTypes.h"

#include "world/AdInFreeMode.h"
#include "world/AreaTrigger.h"
#include "world/ArrowScript.h"
#include "world/BustedSceneController.h"
#include "world/CoinScript.h"
#include "world/DestroyFunction.h"
#include "world/HelathBarS.h"
#include "world/LVLCompleteTrigger.h"
#include "world/LevelMechanism.h"
#include "world/LookAtScript.h"
#include "world/LookAtTarget.h"
#include "world/PlayerFollower.h"
#include "world/PlayerIK.h"
#include "world/PoliceCaught.h"
#include "world/Ponit.h"
#include "world/QuadPlayer.h"
#include "world/RotateMe.h"
#include "world/StartAfterBriefing.h"
#include "world/TaskBrief.h"
#include "world/TrafficLogic.h"
#include "world/VehicalTypeCheck.h"
#include "world/WaitingVehicle.h"
#include "world/WheelMover.h"

void RegisterWorldTypes(TypeRegistry& r) {
  // The calls form one statement, each made on the result of the one before, so the semicolon
  // stays after the last entry.
  r.Add<LVLCompleteTrigger>()
      .Add<LevelMechanism>()
      .Add<PoliceCaught>()
      .Add<BustedSceneController>()
      .Add<AreaTrigger>()
      .Add<StartAfterBriefing>()
      .Add<CoinScript>()
      .Add<AdInFreeMode>()
      .Add<HelathBarS>()
      .Add<VehicalTypeCheck>()
      .Add<TrafficLogic>()
      .Add<ArrowScript>()
      .Add<LookAtScript>()
      .Add<LookAtTarget>()
      .Add<RotateMe>()
      .Add<WheelMover>()
      .Add<QuadPlayer>()
      .Add<Ponit>()
      .Add<DestroyFunction>()
      .Add<PlayerFollower>()
      .Add<PlayerIK>()
      .Add<TaskBrief>()
      .Add<WaitingVehicle>();
}
