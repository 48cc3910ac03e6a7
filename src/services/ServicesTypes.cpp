#include "services/ServicesTypes.h"

#include "platform/runtime/ClassState.h"
#include "platform/runtime/Reflection.h"
#include "services/MediationSdk.h"
#include "services/StoreManager.h"

void RegisterServicesTypes(TypeRegistry& r) {
  r.Add<MediationSdk>().Add<StoreManager>();
  ClassState::OnReset("MediationSdk.OnRewardedVideoCompletedEvent",
                      [] { MediationSdk::OnRewardedVideoCompletedEvent.Clear(); });
}
