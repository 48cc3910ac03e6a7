/*
 * Boots, restarts and shuts down the simulated services. Boot keeps the mode and registers the two
 * per-frame systems; Reopen then uses that mode to wipe their state and open the files, so Boot
 * has to come first.
 */
#include "platform/sdk/LocalServices.h"

#include "platform/runtime/Runtime.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdk/LocalConsent.h"
#include "platform/sdk/MainThreadQueue.h"

namespace {
ServiceMode current = ServiceMode::Scripted;
}

void LocalServices::Boot(ServiceMode mode) {
  current = mode;
  Runtime::Get().AddSystem(&MainThreadQueue::Get());
  Runtime::Get().AddSystem(&LocalAdNetwork::Get());
}

void LocalServices::Reopen(const std::filesystem::path& folder) {
  bool autonomous = current == ServiceMode::Autonomous;
  // Callbacks queued by the old run are dropped first, so none of them reaches the new one.
  MainThreadQueue::Get().Clear();
  LocalAdNetwork::Get().Reset(autonomous);
  LocalConsent::Get().Open(folder, autonomous);
  LocalAnalytics::Get().Open(folder);
}

void LocalServices::Close() {
  LocalAnalytics::Get().Close();
}

ServiceMode LocalServices::mode() {
  return current;
}
