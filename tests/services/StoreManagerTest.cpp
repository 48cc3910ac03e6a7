/*
 * Drives the shop through its static Instance and checks the coin balance, the panels' texts, the
 * stored settings and the clicks heard. Rewards travel from a request, which leaves a kind and a
 * message in the shop, through the advertisement's completion event to the grant, so several tests
 * raise that event directly to separate the two halves. The shop outlives a scene load, and a
 * later one must give way to it. Balance and settings live outside the shop, in Preferences and
 * KeyValueStore.
 */
#include "services/StoreManager.h"

#include <algorithm>

#include "platform/media/AudioOutput.h"
#include "platform/runtime/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/Preferences.h"
#include "services/MediationSdk.h"
#include "support/ServicesScene.h"

namespace {
class StoreManagerTest : public ServicesScene {
protected:
  void SetUp() override {
    ServicesScene::SetUp();
    // Needs the run that the base SetUp starts. The frame after it lets the shop start, which
    // fills Instance and the store's texts.
    LoadFixture("services/fixtures/shop.json");
    Frames(1);
  }
  static StoreManager& Shop() { return *StoreManager::Instance; }
  static int Coins() { return Preferences::Instance().Coin(); }
  // Counts every click in the record, finished ones included, so it is a total since the test
  // began and not what plays now.
  static int Clicks() {
    const auto& heard = AudioOutput::Heard();
    return int(std::count_if(heard.begin(), heard.end(),
                             [](const HeardSound& s) { return s.clip == "click"; }));
  }
  std::string TextOf(const std::string& path) { return Get<std::string>(path, "Text.text"); }
  // A rewarded advertisement asked for by a button, shown and watched to its reward.
  void WatchRewarded(int kind, const std::string& message) {
    Ads().SetReady(AdSlot::Rewarded, true);
    Shop().ShowRewardedWithText(kind, message);
    ASSERT_TRUE(Ads().Reward());
    // The reward's callback arrives at the frame's end; without this frame the callers would read
    // the balance from before the grant.
    Frames(1);
  }
};

TEST_F(StoreManagerTest, StartShowsBalanceAndPacks) {
  // Set after the first shop has started with a balance of 0. A store text of 70 would mean that
  // the second load had filled it again.
  Preferences::Instance().SetCoin(70);
  LoadFixture("services/fixtures/shop.json");  // a later scene's shop is a copy
  Frames(1);
  EXPECT_EQ(TextOf("/Shop/StorePanel/Coins"), "0") << "the first shop filled it at its start";
  EXPECT_EQ(TextOf("/Shop/StorePanel/Pack0/Amount"), "1000 Coins");
  EXPECT_EQ(TextOf("/Shop/StorePanel/Pack0/Price"), "0.99$");
  EXPECT_EQ(TextOf("/Shop/StorePanel/Pack1/Amount"), "5000 Coins");
  EXPECT_EQ(TextOf("/Shop/StorePanel/Pack1/Price"), "3.99$");
}

struct RewardCase {
  int kind;
  int coins;
  bool messageShown;
  int clicks;
};

class RewardKindTest : public StoreManagerTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardKindTest, GrantsByKind) {
  const RewardCase& c = GetParam();
  WatchRewarded(c.kind, "the message");
  EXPECT_EQ(Coins(), c.coins);
  EXPECT_EQ(Active("/Shop/MessagePanel"), c.messageShown);
  // "old" is the text the panel holds before any message, so finding it proves that an ignored
  // kind leaves the text alone as well as the panel hidden.
  EXPECT_EQ(TextOf("/Shop/MessagePanel/Text"), c.messageShown ? "the message" : "old");
  EXPECT_EQ(Clicks(), c.clicks);
  EXPECT_EQ(TextOf("/Shop/StorePanel/Coins"), std::to_string(c.coins));
}

// Kind 0 pays 200 coins with a message and one click. Kinds 5 and -1, one on each side of it, must
// change nothing at all.
INSTANTIATE_TEST_SUITE_P(Kinds, RewardKindTest,
                         testing::Values(RewardCase{0, 200, true, 1}, RewardCase{5, 0, false, 0},
                                         RewardCase{-1, 0, false, 0}));

// With no request made, the shop's initial kind already pays the 200 coins, and the message is
// still empty. Invoke runs the handlers at once, so no frame is needed.
TEST_F(StoreManagerTest, RewardBeforeAnyRequestGrantsCoins) {
  MediationSdk::OnRewardedVideoCompletedEvent.Invoke();
  EXPECT_EQ(Coins(), 200);
  EXPECT_TRUE(Active("/Shop/MessagePanel"));
  EXPECT_EQ(TextOf("/Shop/MessagePanel/Text"), "");
}

TEST_F(StoreManagerTest, RequestWithoutAnAdvertisementStillReplacesTheKind) {
  // No advertisement was made ready, so nothing shows, yet kind and message are stored. The
  // completion raised by hand below then goes by kind 5 and pays nothing.
  Shop().ShowRewardedWithText(5, "nothing");
  EXPECT_EQ(Ads().showing(), std::nullopt);
  EXPECT_EQ(Get<int>("/Shop", "StoreManager.rewardId"), 5);
  EXPECT_EQ(Get<std::string>("/Shop", "StoreManager.Message"), "nothing");
  MediationSdk::OnRewardedVideoCompletedEvent.Invoke();
  EXPECT_EQ(Coins(), 0);
}

TEST_F(StoreManagerTest, LaterRewardsGrantTheLastKindAgain) {
  WatchRewarded(0, "200 Coins Added to Your Inventory");
  Ads().SetReady(AdSlot::Rewarded, true);
  // Goes past the shop, so the kind stays 0 from the first watch and pays once more: 200 + 200 =
  // 400.
  MediationSdk::Instance()->ShowRewarded();
  Ads().Reward();
  Frames(1);
  EXPECT_EQ(Coins(), 400);
}

TEST_F(StoreManagerTest, SecondShopRemovesItselfAndGrantsNothing) {
  LoadFixture("services/fixtures/second_shop.json");
  Frames(1);
  EXPECT_FALSE(Exists("/LaterShop"));
  EXPECT_TRUE(Exists("/Shop"));
  Shop().ShowRewardedVideo();
  MediationSdk::OnRewardedVideoCompletedEvent.Invoke();
  // One completion pays once. If the removed shop were still listening, the balance would be 400.
  EXPECT_EQ(Coins(), 200);
}

TEST_F(StoreManagerTest, CoinsFromPacksAndPickups) {
  Shop().PurchaseCoins(1);
  EXPECT_EQ(Coins(), 5000);
  EXPECT_EQ(TextOf("/Shop/StorePanel/Coins"), "5000");
  EXPECT_EQ(Clicks(), 1);
  // Each pickup is worth 10 coins, so two of them bring 5000 to 5020.
  Shop().CoinReward();
  Shop().CoinReward();
  EXPECT_EQ(Coins(), 5020);
  EXPECT_EQ(TextOf("/Shop/StorePanel/Coins"), "5020");
  EXPECT_EQ(Clicks(), 1) << "a pickup makes no click";
  // With two packs only 0 and 1 are valid. Number 7 is reported in the log and leaves the balance
  // as it was.
  Call("/Shop", "StoreManager.PurchaseCoins", Value(7));
  EXPECT_TRUE(Debug::Contains("storeitem has no entry 7 (2 entries)"));
  EXPECT_EQ(Coins(), 5020);
}

TEST_F(StoreManagerTest, RemoveAdsTakesTheBannerAway) {
  // The banner has to be on screen first, or its absence after RemoveAds would prove nothing.
  MediationSdk::Instance()->ShowBanner();
  ASSERT_TRUE(Ads().IsBannerOnScreen(true));
  Shop().RemoveAds();
  EXPECT_EQ(KeyValueStore::Instance().GetInt("RemoveAds"), 1);
  EXPECT_FALSE(Ads().IsBannerOnScreen(true));
  EXPECT_EQ(Clicks(), 1);
  WatchRewarded(0, "still paid");
  EXPECT_EQ(Coins(), 200) << "rewarded advertisements go on";
}

TEST_F(StoreManagerTest, PanelsOpenAndClose) {
  Shop().ShowMessage("hello");
  // Changed after the shop's start, so the 35 read below must come from opening the panel, which
  // refreshes the text.
  Preferences::Instance().SetCoin(35);
  Shop().StorePanelOpen();
  EXPECT_TRUE(Active("/Shop/StorePanel"));
  EXPECT_FALSE(Active("/Shop/MessagePanel"));
  EXPECT_EQ(TextOf("/Shop/StorePanel/Coins"), "35");
  Shop().StorePanelFalse();
  EXPECT_FALSE(Active("/Shop/StorePanel"));
  // One click for the three calls together: showing a message, opening the store and closing it.
  EXPECT_EQ(Clicks(), 1);
}
}  // namespace
