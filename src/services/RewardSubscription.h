// RewardSubscription.h — a component's handler on the advertisement facade's reward event.
// The handler runs only while its component lives; a component starts it when enabled and
// cancels it when disabled.
#pragma once
#include "platform/runtime/Object.h"
#include "services/MediationSdk.h"

class RewardSubscription {
public:
  template <class C>
  void Start(C* owner, void (C::*handler)()) {
    Cancel();
    id_ = MediationSdk::OnRewardedVideoCompletedEvent.Add([self = ObjectRef<C>(owner), handler] {
      if (C* c = self.get()) (c->*handler)();
    });
  }
  void Cancel() {
    MediationSdk::OnRewardedVideoCompletedEvent.Remove(id_);
    id_ = 0;
  }

private:
  int id_ = 0;  // the handler's id in the event, 0 when none
};
