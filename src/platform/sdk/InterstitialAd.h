// InterstitialAd.h — a loaded interstitial of the banner and interstitial SDK, with its events.
// Its events arrive on the main thread.
#pragma once
#include <string>

#include "platform/sdk/AdTypes.h"
#include "platform/sdk/Event.h"

class InterstitialAd {
public:
  virtual ~InterstitialAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual std::string GetResponseInfo() const = 0;

  Event<const AdValue&> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;
  Event<const AdError&> OnAdFullScreenContentFailed;
};
