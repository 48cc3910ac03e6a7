// A frame of free roam: the whole city, its traffic and the motorbike under the player's
// throttle, headless. Ten seconds of frames, the same ten seconds in every run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "game/Game.h"
#include "platform/runtime/Runtime.h"
#include "platform/script/ScriptDriver.h"

namespace {
// Boots the game once and drives it to free roam; the error, if it does not get there.
const std::string& SetUp() {
  static const std::string error = [] {
    char folder[] = "/tmp/citydrive-bench-XXXXXX";
    if (!mkdtemp(folder)) return std::string("cannot make a user data folder");
    GameOptions options;
    options.dataDir = Game::DefaultDataDir(nullptr);
    options.userDataDir = folder;
    options.run = RunKind::Script;
    Game::Boot(options);
    ScriptDriver driver({[] { Game::Start(); }, [] { Game::Restart(); }});
    std::ostringstream out;
    if (driver.Run(std::filesystem::path(BENCH_DIR) / "free_roam.scn", out) != 0)
      return "free roam does not set up: " + out.str();
    return std::string();
  }();
  return error;
}
}  // namespace

static void BM_FreeRoamFrame(benchmark::State& state) {
  if (!SetUp().empty()) state.SkipWithError(SetUp().c_str());
  for (auto _ : state) Runtime::Get().Frame(1.0 / 60);
}
BENCHMARK(BM_FreeRoamFrame)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);
