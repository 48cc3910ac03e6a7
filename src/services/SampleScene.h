// SampleScene.h — a test panel for trying the advertisement facade on a device: each button
// shows or hides one kind of advertisement, and rewards are counted on screen.
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"
#include "services/RewardSubscription.h"

class SampleScene : public Behaviour {
public:
  ObjectRef<Text> rewardText;  // the number of rewards received
  int countReward = 0;

  void ShowBanner();
  void ShowRectBanner();
  void ShowInterstitial();
  void ShowLoading();
  void ShowRewarded();
  void HideBanner();  // both banners
  void RewardComplete();

  static void Describe(TypeBuilder<SampleScene>& t) {
    t.Field<&SampleScene::rewardText>("rewardText")
        .Field<&SampleScene::countReward>("countReward")
        .Method<&SampleScene::ShowBanner>("ShowBanner")
        .Method<&SampleScene::ShowRectBanner>("ShowRectBanner")
        .Method<&SampleScene::ShowInterstitial>("ShowInterstitial")
        .Method<&SampleScene::ShowLoading>("ShowLoading")
        .Method<&SampleScene::ShowRewarded>("ShowRewarded")
        .Method<&SampleScene::HideBanner>("HideBanner")
        .Method<&SampleScene::RewardComplete>("RewardComplete");
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  RewardSubscription reward_;
};
