// FuzzData.h — what every fuzz target starts from: the game booted once as for the data check,
// on a scratch copy of the shipped data folder, and each input written there as a file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>

class FuzzData {
public:
  // The scratch data folder; the first call copies data/ there and boots the game on it.
  static const std::filesystem::path& Folder();
  // Writes one input to `relative` under the scratch folder and returns its full path. The
  // log is cleared too, so a long run does not pile up error lines.
  static std::filesystem::path Write(const std::filesystem::path& relative, const uint8_t* data,
                                     size_t size);
};
