/*
 * Adds the services components to the type registry and ties two of their static members to
 * ClassState by name.
 */
#include "services/ServicesTypes.h"

#include "platform/runtime/ClassState.h"
#include "platform/runtime/Reflection.h"
#include "services/CrossPromo.h"
#include "services/GDPRScript.h"
#include "services/MediationSdk.h"
#include "services/SampleScene.h"
#include "services/SoundScript.h"
#include "services/Splash.h"
#include "services/StoreManager.h"

void RegisterServicesTypes(TypeRegistry& r) {
  r.Add<MediationSdk>()
      .Add<SampleScene>()
      .Add<StoreManager>()
      .Add<CrossPromo>()
      .Add<GDPRScript>()
      .Add<Splash>()
      .Add<SoundScript>();
  ClassState::Register("CrossPromo.pickGame", CrossPromo::pickGame);
  // The event is static, so its handlers are not tied to one object's life; a reset empties it.
  ClassState::OnReset("MediationSdk.OnRewardedVideoCompletedEvent",
                      [] { MediationSdk::OnRewardedVideoCompletedEvent.Clear(); });
}
