/*
 * Gives coroutine frames their memory and passes control along a chain of routines that await one
 * another. Awaiting hands the parent's task to the child, makes the child the task's leaf and
 * switches straight into it; when the child ends, its final awaiter makes the parent the leaf
 * again and switches back. The runtime resumes a chain through its leaf, so both steps must keep
 * it current.
 */
#include "platform/runtime/Routine.h"

#include <array>
#include <memory>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SlabPool.h"

namespace {
constexpr size_t kFrameStep = 64;     // frame sizes round up to a multiple of this
constexpr size_t kFrameClasses = 16;  // larger frames come from the heap

// Frames are made and ended on the game's thread only. Never freed: a frame may outlive
// everything else at exit.
SlabPool* FramePool(size_t size) {
  static auto* pools = [] {
    auto* p = new std::array<std::unique_ptr<SlabPool>, kFrameClasses>;
    for (size_t i = 0; i < kFrameClasses; ++i)
      (*p)[i] = std::make_unique<SlabPool>((i + 1) * kFrameStep, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    return p;
  }();
  // 65 bytes give class 2, so the pool at index 1 with 128-byte blocks; 1024 bytes still fit class
  // 16, while 1025 give 17 and a null pool. Both operators go through here, so a frame returns to
  // where it came from.
  size_t c = (size + kFrameStep - 1) / kFrameStep;
  return c <= kFrameClasses ? (*pools)[c - 1].get() : nullptr;
}
}  // namespace

void* Routine::promise_type::operator new(size_t size) {
  SlabPool* pool = FramePool(size);
  return pool ? pool->Allocate() : ::operator new(size);
}

void Routine::promise_type::operator delete(void* frame, size_t size) noexcept {
  if (SlabPool* pool = FramePool(size)) {
    pool->Free(frame);
  } else {
    ::operator delete(frame);
  }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    auto parent = Routine::Handle::from_address(p.continuation.address());
    if (p.task) p.task->leaf = parent;
    return parent;
  }
  // A root has no continuation. Its frame stays suspended at its end, so the runtime can still
  // read its error.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  RoutineTask* task = parent.promise().task;
  handle_.promise().task = task;
  handle_.promise().continuation = parent;
  if (task) task->leaf = handle_;
  return handle_;
}

void Routine::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
  h.promise().Wait(RoutineWait::EndOfFrame());
  Runtime::Get().CountEndOfFrameWait();
}
