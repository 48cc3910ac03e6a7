/*
 * Forwards each button to the single advertisement facade and counts rewards, listening for them
 * only while the component is enabled.
 */
#include "services/SampleScene.h"

#include "services/MediationSdk.h"

void SampleScene::OnEnable() {
  // Start cancels any earlier handler first, so enabling again cannot count a reward twice.
  reward_.Start(this, &SampleScene::RewardComplete);
}

void SampleScene::OnDisable() {
  reward_.Cancel();
}

void SampleScene::RewardComplete() {
  ++countReward;
  rewardText->text = std::to_string(countReward);
}

void SampleScene::ShowBanner() {
  // A facade must be loaded, since the result is used untested.
  MediationSdk::Instance()->ShowBanner();
}
void SampleScene::ShowRectBanner() {
  MediationSdk::Instance()->ShowRectBanner();
}
void SampleScene::ShowInterstitial() {
  MediationSdk::Instance()->ShowInterstitial();
}
void SampleScene::ShowLoading() {
  MediationSdk::Instance()->ShowLoading();
}
void SampleScene::ShowRewarded() {
  MediationSdk::Instance()->ShowRewarded();
}
void SampleScene::HideBanner() {
  MediationSdk::Instance()->HideBanner();
  MediationSdk::Instance()->HideRectBanner();
}
