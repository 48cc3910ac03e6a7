#include "services/StoreManager.h"

#include <stdexcept>

#include "level/GameController.h"
#include "menus/ButtonSound.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/GameManager.h"
#include "progress/Preferences.h"
#include "services/MediationSdk.h"

void StoreManager::Start() {
  if (Instance && Instance.get() != this) {
    DestroyImmediate(gameObject());
    return;
  }
  DontDestroyOnLoad(gameObject());
  Instance = this;
  ShowCoins();
  PassValueFunction();
}

void StoreManager::OnEnable() {
  rewardHandler_ =
      MediationSdk::OnRewardedVideoCompletedEvent.Add([self = ObjectRef<StoreManager>(this)] {
        if (self) self->RewardComplete();
      });
}

void StoreManager::OnDisable() {
  MediationSdk::OnRewardedVideoCompletedEvent.Remove(rewardHandler_);
  rewardHandler_ = 0;
}

void StoreManager::ShowCoins() {
  CoinText->text = std::to_string(Preferences::Instance().Coin());
}

void StoreManager::ShowRewardedWithText(int ID, const std::string& msg) {
  ObjectRef<MediationSdk> ads = MediationSdk::Instance();
  if (ads->isRewardedAvailable()) ads->ShowRewarded();
  rewardId = ID;
  Message = msg;
}

void StoreManager::ShowRewardedVideo() {
  ShowRewardedWithText(kRewardCoins, "200 Coins Added to Your Inventory");
}

void StoreManager::RewardComplete() {
  switch (rewardId) {
    case kRewardCoins: {
      PlayButtonSound();
      Preferences p = Preferences::Instance();
      p.SetCoin(p.Coin() + 200);
      ShowCoins();
      break;
    }
    case kRewardDoubleLevel:
      GameController::Instance->LevelCompleteGetReward();
      break;
    case kRewardRevive:
      GameController::Instance->RevivePlayFunction();
      break;
    default:
      return;
  }
  ShowMessage(Message);
}

void StoreManager::ShowMessage(const std::string& message) {
  MessageText->text = message;
  MessagePanel->SetActive(true);
}

void StoreManager::PurchaseCoins(int Index) {
  PlayButtonSound();
  if (Index < 0 || size_t(Index) >= storeitem.size())
    throw std::out_of_range("no coin pack " + std::to_string(Index) + " in storeitem (" +
                            std::to_string(storeitem.size()) + " packs)");
  CoinText->text = std::to_string(GameManager::Instance().AddCoin(storeitem[Index].GetAmount));
}

void StoreManager::RemoveAds() {
  PlayButtonSound();
  KeyValueStore::Instance().SetInt("RemoveAds", 1);
  MediationSdk::Instance()->HideBanner();
}

void StoreManager::StorePanelOpen() {
  ShowCoins();
  StorePanel->SetActive(true);
  MessagePanel->SetActive(false);
}

void StoreManager::StorePanelFalse() {
  PlayButtonSound();
  StorePanel->SetActive(false);
}

void StoreManager::CoinReward() {
  Preferences p = Preferences::Instance();
  p.SetCoin(p.Coin() + 10);
  ShowCoins();
}

void StoreManager::PassValueFunction() {
  for (StoreItem& item : storeitem) {
    item.BuyAmountText->text = item.BuyAmount + "$";
    item.GetAmountText->text = std::to_string(item.GetAmount) + " Coins";
  }
}
