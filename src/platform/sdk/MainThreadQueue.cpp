/*
 * Keeps posted callbacks in a vector and runs them in posting order at the end of the frame.
 */
#include "platform/sdk/MainThreadQueue.h"

#include <exception>

#include "platform/runtime/Log.h"

MainThreadQueue& MainThreadQueue::Get() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::Post(std::function<void()> callback) {
  pending_.push_back(std::move(callback));
}

void MainThreadQueue::EndOfFrame() {
  // Taking the whole list first keeps the loop's iterators valid: a callback that calls Post grows
  // pending_, not the list being walked.
  auto due = std::move(pending_);
  pending_.clear();
  for (auto& callback : due) {
    // One faulty handler never stops the others or the frame.
    try {
      callback();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("error in a service callback: ") + e.what());
    }
  }
}
