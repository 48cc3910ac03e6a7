// The shop's rewards that act on the level: a doubled level reward and a revive.
#include "level/GameplayScene.h"
#include "services/StoreManager.h"

namespace {
class ShopRewardsInLevelTest : public GameplayScene {
protected:
  void TearDown() override {
    LocalAdNetwork::Get().Reset(false);
    GameplayScene::TearDown();
  }
  // An advertisement has to be ready before the shop asks for one, or Reward() has nothing to
  // complete. The frame at the end delivers the reward's callback before the caller checks
  // anything.
  void Watch(int kind, const std::string& message) {
    RewardedReady(true);
    StoreManager::Instance->ShowRewardedWithText(kind, message);
    ASSERT_TRUE(LocalAdNetwork::Get().Reward());
    Frames(1);
  }
};

TEST_F(ShopRewardsInLevelTest, DoublesTheLevelReward) {
  Play(1);
  Set("/Level", "GameController.totalR", 150);
  // The balance is compared with its value before the reward, so any starting amount works: a
  // totalR of 150 must add exactly 150.
  int before = Progress().Coin();
  Watch(StoreManager::kRewardDoubleLevel, "Your Reward Doubled Successfully");
  EXPECT_EQ(Progress().Coin(), before + 150);
  EXPECT_EQ(TextOf("/Shop/MessagePanel/MessageText"), "Your Reward Doubled Successfully");
  EXPECT_TRUE(Active("/Shop/MessagePanel"));
}

TEST_F(ShopRewardsInLevelTest, RevivesThePlayer) {
  Play(1);
  // Set to true first, so that the false read below shows a change.
  Set("/Level", "GameController.DieCheck", true);
  Watch(StoreManager::kRewardRevive, "Revive Player Successfully");
  EXPECT_FALSE(Get<bool>("/Level", "GameController.DieCheck"));
  EXPECT_EQ(TextOf("/Shop/MessagePanel/MessageText"), "Revive Player Successfully");
}
}  // namespace
