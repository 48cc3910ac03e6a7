// The shipped gameplay scene headless: free roaming as the player gets it (one vehicle, the
// whole city's static geometry, 36 traffic cars driving their loops on the road network), and
// one fixed step of it with every vehicle of the level switched on besides (seven characters'
// cars and bikes, the spare bike, the helicopter).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "game/Game.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/script/ScriptDriver.h"

namespace {
void FreeRide() {
  static bool ready = [] {
    char folder[] = "/tmp/citydrive-bench-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("cannot make a user data folder");
    GameOptions options;
    options.dataDir = Game::DefaultDataDir(nullptr);
    options.userDataDir = folder;
    options.run = RunKind::Script;
    Game::Boot(options);
    ScriptDriver driver({[] { Game::Start(); }, [] { Game::Restart(); }});
    std::ostringstream out;
    if (driver.Run(std::filesystem::path(BENCH_DIR) / "free_ride.scn", out) != 0)
      throw std::runtime_error("free roaming does not set up: " + out.str());
    return true;
  }();
  (void)ready;
}

void BM_FreeRideFrame(benchmark::State& state) {
  FreeRide();
  for (auto _ : state) Runtime::Get().Frame(Time::fixedDeltaTime);
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FreeRideFrame)->Unit(benchmark::kMicrosecond);

void BM_CityFixedStepEveryVehicle(benchmark::State& state) {
  FreeRide();
  for (Transform* v : Runtime::Get().FindPath("/Vehicles")->transform()->children())
    v->gameObject()->SetActive(true);
  for (int i = 0; i < 60; ++i) Runtime::Get().Frame(Time::fixedDeltaTime);  // settled
  for (auto _ : state) Runtime::Get().Frame(Time::fixedDeltaTime);
}
BENCHMARK(BM_CityFixedStepEveryVehicle)->Unit(benchmark::kMicrosecond);
}  // namespace
