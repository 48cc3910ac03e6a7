// A frame of free roam: the whole city, its traffic and the motorbike under the player's
// throttle, headless. Ten seconds of frames, the same ten seconds in every run.
#include <benchmark/benchmark.h>

#include "ScriptedGame.h"
#include "platform/runtime/Runtime.h"

namespace {
const std::string& SetUp() {
  static const std::string error = BootAndPlay("free_roam.scn");
  return error;
}
}  // namespace

static void BM_FreeRoamFrame(benchmark::State& state) {
  if (!SetUp().empty()) state.SkipWithError(SetUp().c_str());
  for (auto _ : state) Runtime::Get().Frame(1.0 / 60);
}
BENCHMARK(BM_FreeRoamFrame)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);
