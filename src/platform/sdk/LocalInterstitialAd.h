// LocalInterstitialAd.h — a loaded interstitial of the local ad network's banner and
// interstitial SDK. It can be shown once; its events reach the game through the MainThreadQueue.
#pragma once
#include <memory>
#include <string>

#include "platform/sdk/InterstitialAd.h"

class LocalInterstitialAd : public InterstitialAd,
                            public std::enable_shared_from_this<LocalInterstitialAd> {
public:
  explicit LocalInterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  void Show() override;
  void Destroy() override { destroyed_ = true; }
  std::string GetResponseInfo() const override;

  const std::string& adUnitId() const { return adUnitId_; }
  void Closed();  // the network took it off the screen

private:
  void Failed(const std::string& why);
  std::string adUnitId_;
  bool shown_ = false;
  bool destroyed_ = false;
};
