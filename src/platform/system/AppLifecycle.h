// AppLifecycle.h — what the platform says about the app's life, turned into what the game
// hears. Leaving the foreground (another window, the home button, a call) pauses the game
// once, however many of the platform's signals say so, and coming back resumes it once, which
// is when an app-open advertisement may greet the player. Going to the background, running
// low on memory and being ended each fold the progress store into its file first: a phone
// may end a background app without another word.
#pragma once
#include <functional>

enum class AppEvent {
  FocusLost,
  FocusGained,
  WillEnterBackground,
  DidEnterForeground,
  LowMemory,
  Terminating
};

class AppLifecycle {
public:
  // `releaseMemory` drops what can be made again (GPU copies of textures) on a low-memory
  // warning.
  explicit AppLifecycle(std::function<void()> releaseMemory = {})
      : releaseMemory_(std::move(releaseMemory)) {}

  void Handle(AppEvent event);
  bool paused() const { return paused_; }
  void Reset() { paused_ = false; }  // a fresh run: in the foreground

private:
  void Pause(bool paused);

  std::function<void()> releaseMemory_;
  bool paused_ = false;  // the game was told it lost the foreground
};
