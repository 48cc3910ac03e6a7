// AdMediation.h — the ad-mediation SDK: interstitial, rewarded and app-open advertisements
// addressed by ad unit id. Every callback arrives on the main thread, one at a time.
#pragma once
#include <string>

#include "platform/sdk/AdTypes.h"
#include "platform/sdk/Event.h"

class AdMediation {
public:
  // The callbacks of one format.
  struct Callbacks {
    Event<const std::string&, const AdError&> OnAdLoadFailedEvent;
    Event<const std::string&, const AdError&, const AdInfo&> OnAdDisplayFailedEvent;
    Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
    Event<const std::string&, const AdReward&, const AdInfo&> OnAdReceivedRewardEvent;  // rewarded
    Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
  };

  static AdMediation& Get();  // the platform's implementation
  virtual ~AdMediation() = default;

  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void InitializeSdk() = 0;  // completes through OnSdkInitializedEvent
  Event<> OnSdkInitializedEvent;

  virtual void LoadAd(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool IsAdReady(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void ShowAd(AdFormat format, const std::string& adUnitId) = 0;

  Callbacks& Events(AdFormat format) { return callbacks_[static_cast<int>(format)]; }

protected:
  void ClearCallbacks() {
    OnSdkInitializedEvent.Clear();
    for (Callbacks& c : callbacks_) c = Callbacks();
  }

private:
  Callbacks callbacks_[3];
};
