#include "platform/runtime/Routine.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    auto parent = Routine::Handle::from_address(p.continuation.address());
    if (p.task) p.task->leaf = parent;
    return parent;
  }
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

namespace RoutineWaits {
void Suspend(Routine::Handle h, RoutineWait wait) {
  Runtime::Get().Suspend(h, std::move(wait));
}
}  // namespace RoutineWaits

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineWaits::Suspend(h, {RoutineWait::Kind::Seconds, Time::time + seconds, 0, {}});
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineWaits::Suspend(h, {RoutineWait::Kind::NextFrame, 0, 0, {}});
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
  RoutineWaits::Suspend(h, {RoutineWait::Kind::EndOfFrame, 0, 0, {}});
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  RoutineWaits::Suspend(h, {RoutineWait::Kind::Condition, 0, 0, condition});
}
