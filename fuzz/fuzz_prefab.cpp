// A prefab file, built into a template as a `prefab:` reference or an instance would build it.
// Templates are dropped after each input so the next one reads its file again.
#include "FuzzData.h"
#include "platform/runtime/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzData::Write("prefabs/fuzzed.json", data, size);
  std::vector<LoadError> errors;
  Runtime::Get().PrefabTemplate("fuzzed", &errors);
  Runtime::Get().UnloadAll();
  return 0;
}
