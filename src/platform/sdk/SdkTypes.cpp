#include "platform/sdk/SdkTypes.h"

#include "platform/runtime/Reflection.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/ConsentScreen.h"

void RegisterSdkTypes(TypeRegistry& r) {
  r.Add<AdScreen>().Add<ConsentScreen>();
}
