/*
 * Boots the game on a private copy of the shipped data and turns each fuzz input into a file
 * inside it. Write goes through Folder, so the first call of either does the copy and the boot,
 * and later calls reuse them.
 */
#include "FuzzData.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "game/Game.h"
#include "platform/runtime/Log.h"

namespace {
// A copy of the shipped data and an empty user data folder, removed when the run ends.
struct ScratchFolder {
  std::filesystem::path root;
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "citydrive-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    std::filesystem::copy(GAME_DATA_DIR, root / "data", std::filesystem::copy_options::recursive);
  }
  ~ScratchFolder() {
    // The error_code overload reports failure without throwing, which would end the process from a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
};
}  // namespace

const std::filesystem::path& FuzzData::Folder() {
  // Must come before data, whose initialiser reads scratch.root.
  static const ScratchFolder scratch;
  static const std::filesystem::path data = [] {
    GameOptions options;
    options.dataDir = scratch.root / "data";
    options.userDataDir = scratch.root / "user";
    Game::Boot(options);
    return options.dataDir;
  }();
  return data;
}

std::filesystem::path FuzzData::Write(const std::filesystem::path& relative, const uint8_t* data,
                                      size_t size) {
  std::filesystem::path file = Folder() / relative;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), long(size));
  Debug::Clear();
  return file;
}
