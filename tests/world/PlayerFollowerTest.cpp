/*
 * Places a player at a chosen distance from a walker and checks whether the walker turns, walks or
 * stays idle. Start builds the scene and must run first; the tests then let time pass and read the
 * walker's position, its clip and the debug log. Between them they cover a player out of range,
 * one in range and one close by.
 */
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/vehicles/ClipPlayer.h"
#include "support/SceneTest.h"

// A walker on a floor, facing +z, and the player it follows.
class PlayerFollowerTest : public SceneTestBase {
protected:
  // The floor's top is at y = 0 and the walker starts 0.05 above it, so it has to drop before it
  // is grounded.
  void Start(Vector3 player, float speed = 6) {
    Load(R"({ "objects": [
      { "name": "Floor", "position": [0, -0.5, 0], "components": [
          { "type": "BoxCollider", "size": [200, 1, 200] } ] },
      { "name": "Player", "position": [0, 0, 0] },
      { "name": "Walker", "position": [0, 0.05, 0], "components": [
          { "type": "CharacterController" }, { "type": "ClipPlayer" },
          { "type": "PlayerFollower", "targetPlayer": "/Player",
            "Idle": { "name": "Idle", "length": 2 }, "Walk": { "name": "Walk", "length": 1 } } ] } ] })");
    Set("/Player", "Transform.position", player);
    Set("/Walker", "PlayerFollower.maxForwardSpeed", speed);
  }
  Vector3 Walker() { return Find("/Walker")->transform()->position(); }
  std::string Clip() { return Get<std::string>("/Walker", "ClipPlayer.clip.name"); }
};

TEST_F(PlayerFollowerTest, APlayerOutOfRangeChangesNothing) {
  Start({0, 0, 25});
  Advance(1);
  // Even the height is unchanged: out of range the walker is not moved at all, not even down to
  // the floor.
  EXPECT_EQ(Walker(), (Vector3{0, 0.05f, 0}));
  EXPECT_EQ(Clip(), "Idle");
  EXPECT_EQ(Get<int>("/Walker", "ClipPlayer.wrapMode"), int(WrapMode::Loop));
  EXPECT_TRUE(Debug::Contains("Distance: 25"));
  EXPECT_FALSE(Debug::Contains("InSide Outer IF"));
}

TEST_F(PlayerFollowerTest, WalksTenTimesItsSpeedAlongItsForwardOnceOnTheGround) {
  Start({0, 0, 15}, 0.1f);
  // Time to land before the walk is measured. At 1 m/s the walker stays far from the player
  // throughout, so closeness cannot stop it.
  Advance(0.5);
  ASSERT_TRUE(Get<bool>("/Walker", "CharacterController.isGrounded"));
  EXPECT_TRUE(Debug::Contains("Inside Inner IF"));
  float z = Walker().z;
  Advance(1);
  EXPECT_NEAR(Walker().z - z, 1.0, 0.05);  // 10 × 0.1 m/s
  EXPECT_NEAR(Walker().x, 0, 1e-3);
  EXPECT_NEAR(Walker().y, 0.02, 0.02);  // on the floor, its skin apart
  EXPECT_EQ(Clip(), "Walk");
}

TEST_F(PlayerFollowerTest, TurnsToAPlayerInRangeAndStaysIdleOnceClose) {
  Start({10, 0, 0});
  Advance(0.1);
  float yaw = Find("/Walker")->transform()->eulerAngles().y;
  // The full turn from +z to a player on +x is 90 degrees. One step of a fifth gives 18, so
  // passing 20 takes at least two steps.
  EXPECT_GT(yaw, 20);  // a fifth of the way round at each step
  EXPECT_LE(yaw, 90);
  Advance(1.5);
  Vector3 near = Walker();
  EXPECT_LE(Vector3::Distance(near, Vector3{10, 0, 0}), 5.1);
  EXPECT_EQ(Clip(), "Idle");
  // The player walks away again, still in range: the walker stays put for good.
  Set("/Player", "Transform.position", Vector3{10, 0, 12});
  // The walker is within 5.1 m of the old spot, so the player is now at least 6.9 m away: it is
  // not closeness that holds the walker here.
  Advance(2);
  EXPECT_EQ(Walker(), near);
}
