#include "platform/sdk/SdkTypes.h"

#include "platform/runtime/ClassState.h"
#include "platform/runtime/Reflection.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/ConsentScreen.h"
#include "platform/sdk/LocalAnalytics.h"

void RegisterSdkTypes(TypeRegistry& r) {
  r.Add<AdScreen>().Add<ConsentScreen>();
  // A dependency check still running must not outlive the process it belongs to.
  ClassState::OnReset("LocalAnalytics.check", [] { LocalAnalytics::Get().WaitForCheck(); });
}
