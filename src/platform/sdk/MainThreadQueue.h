// MainThreadQueue.h — the local services' callbacks to the game wait here and run at the end of
// the frame, on the main thread, one at a time, as the game relies on.
#pragma once
#include <functional>
#include <vector>

#include "platform/runtime/Runtime.h"

class MainThreadQueue : public FrameSystem {
public:
  static MainThreadQueue& Get();

  void Post(std::function<void()> callback);  // main thread only
  // Runs what was posted before this frame's end; what those callbacks post waits a frame.
  void EndOfFrame() override;
  void Clear() override { pending_.clear(); }
  bool empty() const { return pending_.empty(); }

private:
  std::vector<std::function<void()>> pending_;
};
