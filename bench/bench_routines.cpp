// Resuming waiting routines, next to the floor: a minimal C++20 scheduler that only keeps the
// handles to resume next frame. Each runs over a compact heap and over one scattered by
// allocations between the routines' creations.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <random>
#include <vector>

#include "game/AllTypes.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Runtime.h"

namespace {
constexpr int kCount = 10000;

// Argument 1: allocate a few kilobytes between routines, so their frames lie apart.
class Scatter {
public:
  // range(0) is the registered argument: Arg(0) leaves the heap compact, Arg(1) scatters it.
  explicit Scatter(const benchmark::State& state) : on_(state.range(0) != 0) {}
  void Between() {
    // Blocks run from 64 to 4159 bytes and stay held until the Scatter dies, so the heap cannot
    // reuse the gaps. The fixed seed gives the same sizes in every run.
    if (on_) junk_.emplace_back(new char[64 + rng_() % 4096]);
  }

private:
  bool on_;
  std::mt19937 rng_{7};
  std::vector<std::unique_ptr<char[]>> junk_;
};

namespace minimal {
std::vector<std::coroutine_handle<>> now, next;

// initial_suspend never suspends, so calling Loop runs it up to its first co_await, which already
// queues its handle in next. A Task does not free its coroutine frame; whoever holds it must call
// handle.destroy().
struct Task {
  struct promise_type {
    Task get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { next.push_back(h); }
  void await_resume() const noexcept {}
};

Task Loop(int* steps) {
  while (true) {
    ++*steps;
    co_await NextFrame();
  }
}

// The swap comes first because each resumed loop pushes itself onto next; pushing onto the vector
// being walked could reallocate it mid-loop. It also limits every loop to one step a frame.
void Frame() {
  std::swap(now, next);
  for (std::coroutine_handle<> h : now) h.resume();
  now.clear();
}
}  // namespace minimal

class Stepper : public Behaviour {
public:
  int steps = 0;
  static void Describe(TypeBuilder<Stepper>& t) { t.Field<&Stepper::steps>("steps"); }
  Routine Loop() {
    while (true) {
      ++steps;
      co_await NextFrame();
    }
  }
};
}  // namespace

static void BM_MinimalSchedulerResume(benchmark::State& state) {
  Scatter scatter(state);
  // Sized once and never grown, since each loop keeps a pointer to its element.
  std::vector<int> steps(kCount);
  std::vector<minimal::Task> tasks;
  for (int i = 0; i < kCount; ++i) {
    scatter.Between();
    tasks.push_back(minimal::Loop(&steps[size_t(i)]));
  }
  for (auto _ : state) {
    minimal::Frame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  // The loops never return, so their frames are destroyed by hand. next still holds their handles
  // and must be emptied, or the following run's first Frame would resume destroyed coroutines.
  for (minimal::Task& t : tasks) t.handle.destroy();
  minimal::next.clear();
}
BENCHMARK(BM_MinimalSchedulerResume)->Arg(0)->Arg(1);

static void BM_RoutineResume(benchmark::State& state) {
  // The benchmark function is entered several times in a process, but the types are registered
  // once.
  static bool registered = [] {
    RegisterAllTypes(Runtime::Get().types());
    Runtime::Get().types().Add<Stepper>();
    return true;
  }();
  (void)registered;
  Runtime::Get().UnloadAll();
  Scatter scatter(state);
  for (int i = 0; i < kCount; ++i) {
    scatter.Between();
    auto* s = GameObject::Create("R" + std::to_string(i))->AddComponent<Stepper>();
    s->StartCoroutine(s->Loop());
  }
  for (auto _ : state) Runtime::Get().Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * kCount);
  Runtime::Get().UnloadAll();
}
BENCHMARK(BM_RoutineResume)->Arg(0)->Arg(1);
