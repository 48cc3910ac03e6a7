/*
 * Shows an interstitial through the ad network and posts its events, each task holding a shared
 * pointer so the object outlives it.
 */
#include "platform/sdk/LocalInterstitialAd.h"

#include "platform/runtime/Settings.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/MainThreadQueue.h"

void LocalInterstitialAd::Show() {
  if (destroyed_) return Failed("the interstitial was destroyed");
  if (shown_) return Failed("the interstitial was shown already");
  // shown_ is still false here, so an interstitial refused for a busy screen can be tried again.
  if (!LocalAdNetwork::Get().Present(shared_from_this()))
    return Failed("another advertisement is on screen");
  shown_ = true;
  auto self = shared_from_this();
  AdValue paid = LocalAdNetwork::Get().PaidValue();
  // Handlers hear opened, then impression, then paid.
  MainThreadQueue::Get().Post([self, paid] {
    self->OnAdFullScreenContentOpened.Invoke();
    self->OnAdImpressionRecorded.Invoke();
    self->OnAdPaid.Invoke(paid);
  });
}

void LocalInterstitialAd::Closed() {
  MainThreadQueue::Get().Post(
      [self = shared_from_this()] { self->OnAdFullScreenContentClosed.Invoke(); });
}

// Needs the object to be owned by a shared_ptr, as the network creates it; shared_from_this throws
// otherwise.
void LocalInterstitialAd::Failed(const std::string& why) {
  MainThreadQueue::Get().Post([self = shared_from_this(), why] {
    self->OnAdFullScreenContentFailed.Invoke(AdError{1, why});
  });
}

std::string LocalInterstitialAd::GetResponseInfo() const {
  return "{ network: " + Settings::GetString("ads.networkName") + ", ad unit: " + adUnitId_ + " }";
}
