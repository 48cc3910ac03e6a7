/*
 * Maps the platform's signals to pausing, resuming, saving and freeing memory, with Pause dropping
 * those that repeat the present state.
 */
#include "platform/system/AppLifecycle.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/KeyValueStore.h"

void AppLifecycle::Handle(AppEvent event) {
  switch (event) {
    case AppEvent::FocusLost:
      Pause(true);
      break;
    case AppEvent::WillEnterBackground:
      // Does nothing if FocusLost came first. The save follows the pause, so values the game
      // stores while pausing are included.
      Pause(true);
      KeyValueStore::Instance().Save();
      break;
    case AppEvent::FocusGained:
    case AppEvent::DidEnterForeground:
      Pause(false);
      break;
    case AppEvent::LowMemory:
      Debug::Log("the system runs low on memory: saving progress, dropping texture copies");
      KeyValueStore::Instance().Save();
      if (releaseMemory_) releaseMemory_();
      break;
    case AppEvent::Terminating:
      KeyValueStore::Instance().Save();
      break;
  }
}

void AppLifecycle::Pause(bool paused) {
  if (paused_ == paused) return;
  // Set before the call, so an event handled during ApplicationPause already sees the new state.
  paused_ = paused;
  Runtime::Get().ApplicationPause(paused);
}
