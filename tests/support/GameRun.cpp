// The game's tests: the game boots once per program, and each test restarts it as a new
// process would start.
#include "game/Game.h"
#include "platform/runtime/Runtime.h"
#include "support/SceneTest.h"

void StartTestRun(const std::filesystem::path& userDataDir) {
  static bool booted = false;
  GameOptions options;
  options.dataDir = std::filesystem::path(TESTS_DIR).parent_path() / "data";
  options.userDataDir = userDataDir;
  options.headless = true;
  if (!booted) {
    Game::Boot(options);
    booted = true;
  } else {
    Runtime::Get().SetUserDataDir(userDataDir);
  }
  const_cast<GameOptions&>(Game::options()).userDataDir = userDataDir;
  Game::Restart();
}

void EndTestRun() {
  Runtime::Get().UnloadAll();
}
