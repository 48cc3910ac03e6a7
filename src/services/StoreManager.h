// StoreManager.h — the coin shop, and the one place where rewarded advertisements become
// rewards: every rewarded button asks it with a reward kind and a message, and it grants the
// kind last asked for when the facade reports the reward.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"
#include "progress/StoreItem.h"

class StoreManager : public Behaviour {
public:
  // Reward kinds of ShowRewardedWithText.
  static constexpr int kRewardCoins = 0;
  static constexpr int kRewardDoubleLevel = 1;
  static constexpr int kRewardRevive = 2;

  static inline ObjectRef<StoreManager> Instance;  // the surviving shop

  ObjectRef<GameObject> StorePanel;
  ObjectRef<GameObject> MessagePanel;
  ObjectRef<Text> MessageText;
  ObjectRef<Text> CoinText;  // the coin balance; other screens write it too
  std::vector<StoreItem> storeitem;
  int rewardId = 0;     // reward kind of the last rewarded request
  std::string Message;  // shown when that reward arrives

  void ShowRewardedWithText(int ID, const std::string& msg);
  void ShowRewardedVideo();
  void RewardComplete();
  void ShowMessage(const std::string& message);
  void PurchaseCoins(int Index);
  void RemoveAds();
  void StorePanelOpen();
  void StorePanelFalse();
  void CoinReward();
  void PassValueFunction();

  static void Describe(TypeBuilder<StoreManager>& t) {
    t.Field<&StoreManager::StorePanel>("StorePanel")
        .Field<&StoreManager::MessagePanel>("MessagePanel")
        .Field<&StoreManager::MessageText>("MessageText")
        .Field<&StoreManager::CoinText>("CoinText")
        .Field<&StoreManager::storeitem>("storeitem")
        .Field<&StoreManager::rewardId>("rewardId")
        .Field<&StoreManager::Message>("Message")
        .Method<&StoreManager::ShowRewardedVideo>("ShowRewardedVideo")
        .Method<&StoreManager::RewardComplete>("RewardComplete")
        .Method<&StoreManager::ShowMessage>("ShowMessage")
        .Method<&StoreManager::PurchaseCoins>("PurchaseCoins")
        .Method<&StoreManager::RemoveAds>("RemoveAds")
        .Method<&StoreManager::StorePanelOpen>("StorePanelOpen")
        .Method<&StoreManager::StorePanelFalse>("StorePanelFalse")
        .Method<&StoreManager::CoinReward>("CoinReward")
        .Method<&StoreManager::PassValueFunction>("PassValueFunction");
  }

protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void ShowCoins();
  int rewardHandler_ = 0;  // this shop's handler in the facade's completion event
};
