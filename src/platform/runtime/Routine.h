// Routine.h — timed routines as C++20 coroutines. A routine belongs to the component that
// started it, runs at once up to its first wait, and is destroyed, not resumed, when its
// object is deactivated or destroyed.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/runtime/Time.h"

class Component;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind : uint8_t { None, Seconds, NextFrame, EndOfFrame, Condition };
  static RoutineWait Seconds(double until) { return {Kind::Seconds, {.until = until}}; }
  static RoutineWait NextFrame(uint64_t frame) { return {Kind::NextFrame, {.frame = frame}}; }
  static RoutineWait EndOfFrame() { return {Kind::EndOfFrame, {}}; }
  static RoutineWait Condition(const std::function<bool()>* c) {
    return {Kind::Condition, {.condition = c}};
  }

  Kind kind = Kind::None;
  union {
    double until;                            // game time, for Seconds
    uint64_t frame = 0;                      // frame the wait began, for NextFrame
    const std::function<bool()>* condition;  // held by the waiting awaiter
  };
};

// A started routine: the chain from the routine started to the innermost one it awaits, and
// what that one waits for.
struct RoutineTask {
  RoutineWait wait;
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;  // the one to resume
  Component* owner = nullptr;    // nullptr once stopped while it runs: the owner may go first
  uint64_t id = 0;
  size_t index = 0;  // place in the runtime's task list
  bool running = false;
  bool cancelled = false;
  bool finished = false;
};

class Routine {
public:
  struct promise_type {
    RoutineTask* task = nullptr;           // the running chain this frame belongs to
    std::coroutine_handle<> continuation;  // the routine that awaits this one
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    // Frames come from slabs by size, so that routines started together lie together.
    static void* operator new(size_t size);
    static void operator delete(void* frame, size_t size) noexcept;
    // Only started routines run: the runtime or an awaiting routine has set the task.
    void Wait(const RoutineWait& wait) { task->wait = wait; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return bool(handle_); }

  // `co_await OtherRoutine()` runs the other routine inside this one until it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies a started routine so that it can be stopped on its own.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().Wait(RoutineWait::Seconds(Time::time + seconds));
  }
  void await_resume() const noexcept {}
};

// `co_await NextFrame()`: resume in the routine phase of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().Wait(RoutineWait::NextFrame(Time::frameCount));
  }
  void await_resume() const noexcept {}
};

// `co_await EndOfFrame()`: resume at the end of this frame, after rendering. The runtime
// counts these waits, so that a frame without any skips the pass.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// `co_await WaitUntil(cond)`: checked once a frame in the routine phase. The awaiter lives in
// the waiting frame, so the wait points at its condition.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const {
    h.promise().Wait(RoutineWait::Condition(&condition));
  }
  void await_resume() const noexcept {}
};
