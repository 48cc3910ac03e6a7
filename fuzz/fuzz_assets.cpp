// The asset declarations: clips, textures (image files of the data folder included), sprites
// and materials.
#include <stdexcept>

#include "FuzzData.h"
#include "platform/media/AssetCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    AssetCatalog::Load(FuzzData::Write("assets.json", data, size));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
