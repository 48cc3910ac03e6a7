/*
 * Keeps one shop alive across scenes and routes coins and messages through it. A rewarded request
 * leaves its kind and message in rewardId and Message; RewardComplete, subscribed while the shop
 * is enabled, later reads both to decide what to pay and show. The balance lives in Preferences,
 * and ShowCoins copies it to the screen.
 */
#include "services/StoreManager.h"

#include "platform/runtime/TableEntry.h"
#include "progress/AdsRemoval.h"
#include "progress/GameManager.h"
#include "progress/Preferences.h"
#include "services/ButtonSound.h"
#include "services/MediationSdk.h"

void StoreManager::Start() {
  // A later copy removes its whole object and returns before touching Instance, so the first shop
  // stays the one others reach.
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
  reward_.Start(this, &StoreManager::RewardComplete);
}

void StoreManager::OnDisable() {
  reward_.Cancel();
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

// Pays by rewardId: kind 0 turns a balance of 150 into 350, while kinds 1 and 2 only show the
// message. An unknown kind returns before ShowMessage.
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
    case kRewardRevive:
      break;  // the level controller grants these itself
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
  const StoreItem& pack = TableEntry(storeitem, Index, "storeitem");
  CoinText->text = std::to_string(GameManager::Instance().AddCoin(pack.GetAmount));
}

void StoreManager::RemoveAds() {
  PlayButtonSound();
  AdsRemoval::Buy();
  MediationSdk::Instance()->HideBanner();
}

void StoreManager::StorePanelOpen() {
  // Other screens write CoinText too, so the balance is read afresh at each opening.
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
