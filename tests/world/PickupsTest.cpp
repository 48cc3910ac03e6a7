/*
 * Plays one small level and checks what its pickups and its water do to the player, then how an
 * enemy car's health bar answers to ramming. Both fixtures use pickups.json: PickupsTest starts it
 * in SetUp, while EnemyHealthTest leaves that to Start, because the player and the enemy's fields
 * differ from test to test. Put moves a vehicle into place, while Touch and Leave open and close a
 * contact between two named objects. A few frames must run after either before the result is read.
 * Waits are tested in pairs, one ending just before the expected moment and one just after.
 */
#include "platform/media/AudioOutput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Time.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/ui/Image.h"
#include "world/WorldLevel.h"

// The level is played afresh for each test, so the coin totals below count from zero.
class PickupsTest : public WorldLevel {
protected:
  void SetUp() override {
    WorldLevel::SetUp();
    Play("pickups.json", 0);
  }
  // Counts over the whole log of sounds, so the result is a running total and not the sounds since
  // the last call.
  static int Heard(const std::string& clip) {
    const auto& heard = AudioOutput::Heard();
    return int(std::count_if(heard.begin(), heard.end(),
                             [&](const HeardSound& h) { return h.clip == clip; }));
  }
  // A coin is ready when its visible child is active and the collider on its parent is enabled.
  // One of the two being off is enough to make this false.
  bool CoinReady(const std::string& coin) {
    return Active("/Pickups/" + coin + "/Coin") &&
           Get<bool>("/Pickups/" + coin, "BoxCollider.enabled");
  }
};

TEST_F(PickupsTest, DrivingIntoACoinPaysTenOnceAndItComesBack) {
  Put("/Vehicles/Car", {0, 0.05f, 30});
  Frames(2);
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(Heard("coin"), 1);
  EXPECT_FALSE(CoinReady("Coin1"));
  Advance(4.5);  // parked on the spot: nothing more while the coin is away
  EXPECT_EQ(Coins(), 10);
  // 4.5 s and 0.6 s make 5.1 s, just past the five seconds a coin stays away.
  Advance(0.6);
  EXPECT_EQ(Coins(), 20);  // back under the parked car, so taken again
  // The car leaves before the second absence ends, so the coin returns with nobody on it and the
  // total stays at 20.
  Put("/Vehicles/Car", {0, 0.05f, 0});
  Advance(5.1);
  EXPECT_TRUE(CoinReady("Coin1"));
  EXPECT_EQ(Coins(), 20);
}

TEST_F(PickupsTest, TwoCoinsInOneStepPayTenEach) {
  Touch("/Pickups/Coin1", "/Vehicles/Car");
  Touch("/Pickups/Coin2", "/Vehicles/Car");
  Frames(2);
  EXPECT_EQ(Coins(), 20);
  // Both contacts are closed first, so that the next Touch is a new entry. What refuses the
  // payment is then the spent coin, not a contact that was already open.
  Leave("/Pickups/Coin1", "/Vehicles/Car");
  Leave("/Pickups/Coin2", "/Vehicles/Car");
  Touch("/Pickups/Coin1", "/Vehicles/Car");
  Frames(2);
  EXPECT_EQ(Coins(), 20);  // still spent
}

TEST_F(PickupsTest, OnlyThePlayersVehicleTakesACoin) {
  Touch("/Pickups/Coin1", "/Enemy");
  Frames(2);
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(CoinReady("Coin1"));
}

// Once the level is won (its goal reached) or lost, its card shows what it pays: a coin the car
// rolls over pays no more, until a revive puts the player back in the run.
TEST_F(PickupsTest, ACoinPaysNothingOnceTheLevelIsOver) {
  Call("/Level", "GameController.LevelFailedF");
  Advance(1.1);
  Touch("/Pickups/Coin1", "/Vehicles/Car");
  Frames(2);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Heard("coin"), 0);
  // A refused coin is not used up: it stays ready, and the same coin pays after the revive.
  EXPECT_TRUE(CoinReady("Coin1"));
  // Closed before the revive, so that the touch after it counts as a new entry.
  Leave("/Pickups/Coin1", "/Vehicles/Car");
  Call("/Level", "GameController.RevivePlayFunction");
  Frames(2);
  Touch("/Pickups/Coin1", "/Vehicles/Car");
  Frames(2);
  EXPECT_EQ(Coins(), 10);

  // The second half wins the level instead of losing it. It uses Coin2, because Coin1 has just
  // been taken and would refuse for that reason alone.
  Touch("/Pickups/Goal", "/Courier");
  Frames(2);
  Touch("/Pickups/Coin2", "/Vehicles/Car");
  Frames(2);
  EXPECT_EQ(Coins(), 10);
  EXPECT_TRUE(CoinReady("Coin2"));
}

TEST_F(PickupsTest, APauseHoldsTheCoinBack) {
  Touch("/Pickups/Coin1", "/Vehicles/Car");
  Frames(2);
  Leave("/Pickups/Coin1", "/Vehicles/Car");
  // 2 s before the pause and 3.1 s after it make 5.1 s of game time. The 10 s in between would
  // bring the coin back if the wait ran on real time.
  Advance(2);
  Time::timeScale = 0;
  Advance(10);
  EXPECT_FALSE(CoinReady("Coin1"));
  Time::timeScale = 1;
  Advance(3.1);
  EXPECT_TRUE(CoinReady("Coin1"));
}

TEST_F(PickupsTest, TheAdPickupOffersTwoHundredCoinsFiveSecondsLater) {
  LocalAdNetwork::Get().SetReady(AdSlot::Rewarded, true);
  Touch("/Pickups/AdSpot", "/Vehicles/Car");
  Frames(2);
  EXPECT_TRUE(Active("/Canvas/Instruction"));
  Advance(4.9);
  EXPECT_FALSE(LocalAdNetwork::Get().showing());
  Advance(0.2);
  EXPECT_FALSE(Active("/Canvas/Instruction"));
  // These two stop the test on failure, since without a rewarded ad on show there is no reward to
  // give and the coin checks would mean nothing.
  ASSERT_EQ(LocalAdNetwork::Get().showing(), AdSlot::Rewarded);
  ASSERT_TRUE(LocalAdNetwork::Get().Reward());
  Frames(2);
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(Get<std::string>("/Shop/MessagePanel/MessageText", "Text.text"),
            "200 Coins Added to Your Inventory");
}

// SetReady is not called here, so the test relies on the ad network starting with no rewarded ad
// ready.
TEST_F(PickupsTest, WithNoAdReadyTheInstructionStillGoesAndNothingIsPaid) {
  Touch("/Pickups/AdSpot", "/Vehicles/Car");
  Frames(2);
  Advance(5.1);
  EXPECT_FALSE(Active("/Canvas/Instruction"));
  EXPECT_FALSE(LocalAdNetwork::Get().showing());
  EXPECT_EQ(Coins(), 0);
}

TEST_F(PickupsTest, WaterFailsTheLevelEachTimeItIsEntered) {
  Put("/Vehicles/Car", {0, 0.05f, -60});
  Frames(2);
  EXPECT_EQ(Logged("Water!............"), 1);
  Advance(1.1);
  EXPECT_TRUE(Active("/Canvas/RevivePanel"));
  // The car has to leave the water for the second entry to count. The final total of two also
  // shows that the 1.1 s spent in the water logged nothing more.
  Put("/Vehicles/Car", {0, 0.05f, 0});
  Frames(2);
  Put("/Vehicles/Car", {0, 0.05f, -60});
  Frames(2);
  EXPECT_EQ(Logged("Water!............"), 2);
}

// ---------------------------------------------------------------- the enemy's health

// The enemy car waits where it is, so that the rams land where the test puts them.
class EnemyHealthTest : public WorldLevel {
protected:
  // Must come first in each test. The enemy's fields are overwritten after the scene is open and
  // before the next frame runs. The default health of 10 is worth exactly one ram.
  void Start(int player, float health = 10, bool itsBike = false) {
    Open("pickups.json", player);
    Set("/Enemy", "HelathBarS.Health", health);
    Set("/Enemy", "HelathBarS.ItsBike", itsBike);
    Set("/Enemy", "CarAiDriver.maxSpeed", 0.0f);
    Frames(1);
  }
  float Fill() { return Get<float>("/Enemy/Bar/Fill", "Image.fillAmount"); }
  // The contact is closed again at the end, so that each call is a new entry and costs the enemy
  // 10 health once.
  void Ram(const std::string& vehicle = "/Vehicles/Car") {
    Touch("/Enemy/Bumper", vehicle);
    Frames(2);
    Leave("/Enemy/Bumper", vehicle);
    Frames(2);
  }
};

TEST_F(EnemyHealthTest, WithThirtyTheThirdRamKnocksItOut) {
  Start(0, 30);
  // Waits until the enemy knows its player, which happens between 0.9 and 1.1 s in, as the test of
  // the turning bar shows.
  Advance(1.1);
  EXPECT_EQ(Fill(), 1);
  Ram();
  // Health goes 30, 20, 10, 0, so the fill goes 1, 2/3, 1/3, 0.
  EXPECT_NEAR(Fill(), 2.0 / 3, 1e-5);
  Ram();
  EXPECT_NEAR(Fill(), 1.0 / 3, 1e-5);
  EXPECT_TRUE(Active("/Enemy/Bar"));
  Ram();
  EXPECT_EQ(Fill(), 0);
  EXPECT_FALSE(Active("/Enemy/Bar"));
  EXPECT_EQ(Logged("ITS Car!........."), 1);
}

TEST_F(EnemyHealthTest, AKnockOutInACarHandsThePlayerTheNewVehicle) {
  Start(0, 10, true);
  Advance(1.1);
  // Start said bike, but player 0 drives a car: the character overrules the scene's value.
  EXPECT_FALSE(Get<bool>("/Enemy", "HelathBarS.ItsBike"));
  Ram();
  EXPECT_EQ(Logged("ITS Car!........."), 1);
  EXPECT_FALSE(Active("/Vehicles/Car"));
  EXPECT_FALSE(Active("/Canvas/CarControls"));
  EXPECT_TRUE(Active("/Vehicles/NewCar"));
  EXPECT_TRUE(Active("/Vehicles/NewCarCam"));
  EXPECT_TRUE(Active("/Canvas/NewCarControls"));
  EXPECT_FALSE(Active("/Canvas/Arrow"));
  EXPECT_EQ(Get<float>("/Enemy", "CarAiDriver.maxSpeed"), 0);
  EXPECT_EQ(Get<float>("/Enemy", "CarPhysicsController.maxSpeed"), 0);
  EXPECT_FALSE(Get<bool>("/Enemy", "CarPhysicsController.aiControl"));
  EXPECT_EQ(Get<float>("/Enemy", "Rigidbody.drag"), 2);
  // The next ram, by the new car, runs the knock-out again.
  Ram("/Vehicles/NewCar");
  EXPECT_EQ(Logged("ITS Car!........."), 2);
  // Two rams of 10 against a health of 10 would take it to -10, so a fill below zero is accepted
  // as well.
  EXPECT_LE(Get<float>("/Enemy/Bar/Fill", "Image.fillAmount"), 0);
}

TEST_F(EnemyHealthTest, OnlyThePlayersVehicleWearsItDown) {
  Start(0, 30);
  Advance(1.1);
  Touch("/Enemy/Bumper", "/Floor");
  Frames(2);
  EXPECT_EQ(Fill(), 1);
}

TEST_F(EnemyHealthTest, TheBarTurnsToThePlayerOnceItKnowsThePlayer) {
  Start(0);
  Advance(0.9);
  EXPECT_EQ(Find("/Enemy/Bar")->transform()->localRotation(), Quaternion::identity());
  Advance(0.2);
  Vector3 toCar = PositionOf("/Vehicles/Car") - PositionOf("/Enemy/Bar");
  Vector3 facing = Find("/Enemy/Bar")->transform()->forward();
  // A dot product above 0.999 means the bar faces the car to within about 2.6 degrees.
  EXPECT_GT(Vector3::Dot(facing, toCar.normalized()), 0.999);
}

TEST_F(EnemyHealthTest, OnAMotorbikeTheKnockOutCompletesTheLevel) {
  Start(1);  // the scene says no bike; the character decides
  Advance(1.1);
  EXPECT_TRUE(Get<bool>("/Enemy", "HelathBarS.ItsBike"));
  // The bike rams for real; turned kinematic inside the volume, it counts once.
  Put("/Vehicles/Bike", PositionOf("/Enemy") + Vector3{0, 0, -2.2f});
  Advance(1);
  EXPECT_EQ(Logged("ITS Bike!........."), 1);
  EXPECT_TRUE(Get<bool>("/Vehicles/Bike", "Rigidbody.isKinematic"));
  EXPECT_EQ(Get<float>("/Vehicles/Bike", "MotorbikeController.forwardSpeedLimit"), 0);
  EXPECT_EQ(Get<float>("/Vehicles/Bike", "MotorbikeController.backwardSpeedLimit"), 0);
  EXPECT_EQ(Get<float>("/Vehicles/Bike", "MotorbikeController.drivePower"), 0);
  EXPECT_TRUE(Get<bool>("/Level", "GameController.DieCheck"));
  EXPECT_TRUE(Active("/Canvas/FadeInFadeOutPanel"));
  EXPECT_FALSE(Active("/Canvas/Arrow"));
  // Completion has already begun by now, but its card comes only after the fade, hence the long
  // wait.
  Advance(8);
  EXPECT_TRUE(Active("/Canvas/LevelCompletePanel"));
}
