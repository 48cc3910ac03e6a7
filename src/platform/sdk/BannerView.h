// BannerView.h — one banner of the banner and interstitial SDK, created by MobileAds.
#pragma once
#include "platform/sdk/AdTypes.h"

class BannerView {
public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;  // off the screen for good
};
