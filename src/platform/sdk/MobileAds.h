// MobileAds.h — the banner and interstitial SDK. Completions arrive on the main thread.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/AdTypes.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/InterstitialAd.h"

class MobileAds {
public:
  // Receives the loaded interstitial, or none and the error.
  using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)>;

  static MobileAds& Get();  // the platform's implementation
  virtual ~MobileAds() = default;

  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                InterstitialLoaded onLoaded) = 0;
};
