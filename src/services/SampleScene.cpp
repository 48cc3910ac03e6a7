#include "services/SampleScene.h"

#include "services/MediationSdk.h"

void SampleScene::OnEnable() {
  rewardHandler_ =
      MediationSdk::OnRewardedVideoCompletedEvent.Add([self = ObjectRef<SampleScene>(this)] {
        if (self) self->RewardComplete();
      });
}

void SampleScene::OnDisable() {
  MediationSdk::OnRewardedVideoCompletedEvent.Remove(rewardHandler_);
  rewardHandler_ = 0;
}

void SampleScene::RewardComplete() {
  ++countReward;
  rewardText->text = std::to_string(countReward);
}

void SampleScene::ShowBanner() {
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
