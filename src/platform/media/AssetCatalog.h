// AssetCatalog.h — reads the asset declarations (data/assets.json): audio clips, textures,
// sprites and materials by name. Audio clips are sound files or generated tones; textures
// are image files or generated patterns. A process restart puts materials back as declared
// and forgets what was heard.
#pragma once
#include <filesystem>

class AssetCatalog {
public:
  // Declares every asset of the file; a missing file declares none. Throws
  // std::runtime_error naming the file, the asset and the field of a bad declaration.
  static void Load(const std::filesystem::path& file);
};
