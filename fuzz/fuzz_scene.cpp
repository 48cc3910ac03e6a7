// A scene file, read as the data check reads it: objects, prefab instances, fields, references.
#include "FuzzData.h"
#include "platform/runtime/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Runtime::Get().CheckSceneFile(FuzzData::Write("scenes/Fuzzed.json", data, size));
  return 0;
}
