/*
 * Registers the input module's one component type, the on-screen controls.
 */
#include "platform/input/InputTypes.h"

#include "platform/input/OnScreenControls.h"

void RegisterInputTypes(TypeRegistry& r) {
  r.Add<OnScreenControls>();
}
