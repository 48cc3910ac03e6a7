/*
 * Lists each banner with the ad network from construction until Destroy or deletion.
 */
#include "platform/sdk/LocalBannerView.h"

#include "platform/sdk/LocalAdNetwork.h"

LocalBannerView::LocalBannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {
  LocalAdNetwork::Get().Track(this);
}

LocalBannerView::~LocalBannerView() {
  LocalAdNetwork::Get().Forget(this);
}

void LocalBannerView::Destroy() {
  // Set for good, so a later Show cannot bring the banner back.
  destroyed_ = true;
  LocalAdNetwork::Get().Forget(this);
}
