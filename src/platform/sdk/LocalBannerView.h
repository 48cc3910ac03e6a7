// LocalBannerView.h — a banner of the local ad network: filled at once when loaded, on screen
// between Show and Hide until destroyed.
#pragma once
#include <string>

#include "platform/sdk/BannerView.h"

class LocalBannerView : public BannerView {
public:
  LocalBannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~LocalBannerView() override;

  void LoadAd(const AdRequest&) override { loaded_ = true; }
  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }
  void Destroy() override;

  bool onScreen() const { return loaded_ && visible_ && !destroyed_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  const std::string& adUnitId() const { return adUnitId_; }

private:
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
  bool visible_ = false;
  bool destroyed_ = false;
};
