#include "platform/ui/UiTypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void RegisterUiTypes(TypeRegistry& r) {
  r.Add<Text>().Add<Button>();
}
