// The shipped gameplay scene headless: free roaming as the player gets it (one vehicle, the
// whole city's static geometry, 36 traffic cars driving their loops on the road network), and
// one fixed step of it with every vehicle of the level switched on besides (seven characters'
// cars and bikes, the spare bike, the helicopter).
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "ScriptedGame.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace {
void FreeRide() {
  static const std::string error = BootAndPlay("free_ride.scn");
  if (!error.empty()) throw std::runtime_error(error);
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
