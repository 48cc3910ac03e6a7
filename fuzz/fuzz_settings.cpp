// The build settings file.
#include <stdexcept>

#include "FuzzData.h"
#include "platform/runtime/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Only a runtime_error counts as rejected input; any other exception escapes to the fuzzer.
  try {
    Settings::Load(FuzzData::Write("settings.json", data, size));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
