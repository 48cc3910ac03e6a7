// StoreManager.h — the coin shop, and the one place where rewarded advertisements are asked
// for: every rewarded button asks it with a reward kind and a message. When the facade reports
// the reward, the shop grants coins and shows the message; the level controller grants the
// kinds that act on the level, reading the kind last asked for here.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"
#include "progress/StoreItem.h"
#include "services/RewardSubscription.h"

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
  RewardSubscription reward_;
};
