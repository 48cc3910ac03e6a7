/*
 * Runs a rider's inverse kinematics for a single frame and reads the outcome back from its
 * Animator. SetUp builds rider and motorbike and keeps the animator; each test may change values,
 * runs one frame, then compares weights, goals or parameters. The starting values differ from the
 * expected ones, so a check passes only if the frame wrote the value, or left it alone where that
 * is the point.
 */
#include "platform/runtime/Transform.h"
#include "platform/ui/Animator.h"
#include "support/SceneTest.h"

// A rider with its animator, and the grips and foot rests of its motorbike.
class PlayerIKTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    // The bike is raised and turned by 90 degrees so that local and world positions differ: the
    // right grip at (0.3, 0.8, 0.6) ends up at (0.6, 1.8, -0.3) in the world. A goal copied from
    // the local position would fail.
    Load(R"({ "objects": [
      { "name": "Rider", "components": [
        { "type": "Animator", "parameters": { "speed": 3.0, "right": 1.0, "grounded": false },
          "leftFoot": { "position": [9, 9, 9] } },
        { "type": "PlayerIK", "ikActive": true, "IKPoints": {
            "rightHand": "/Bike/RightGrip", "leftHand": "/Bike/LeftGrip",
            "rightFoot": "/Bike/RightRest" } } ] },
      { "name": "Bike", "position": [0, 1, 0], "rotation": [0, 90, 0], "children": [
        { "name": "RightGrip", "position": [0.3, 0.8, 0.6] },
        { "name": "LeftGrip", "position": [-0.3, 0.8, 0.6] },
        { "name": "RightRest", "position": [0.2, -0.5, 0] } ] } ] })");
    animator = Find("/Rider")->GetComponent<Animator>();
  }
  Animator* animator = nullptr;
};

TEST_F(PlayerIKTest, PinsEveryLimbThatHasATargetAndWeighsAllFour) {
  Frames(1);
  for (AvatarIKGoal g : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand,
                         AvatarIKGoal::RightHand}) {
    EXPECT_EQ(animator->GetIKPositionWeight(g), 1);
    EXPECT_EQ(animator->GetIKRotationWeight(g), 1);
  }
  Transform* grip = Find("/Bike/RightGrip")->transform();
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), grip->position());
  // Compared by angle, since a quaternion and its negative are the same rotation and rounding may
  // differ.
  EXPECT_LT(Quaternion::Angle(animator->GetIKRotation(AvatarIKGoal::RightHand), grip->rotation()),
            0.1);
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand),
            Find("/Bike/LeftGrip")->transform()->position());
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightFoot),
            Find("/Bike/RightRest")->transform()->position());
  // No target for the left foot: weighed in, but its goal is left as it was.
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftFoot), (Vector3{9, 9, 9}));
}

TEST_F(PlayerIKTest, FeedsTheRidingParametersEveryFrame) {
  Frames(1);
  // The scene starts with speed 3, right 1 and grounded false, so all three values must have been
  // overwritten during the frame.
  EXPECT_EQ(animator->GetFloat("speed"), 0);
  EXPECT_EQ(animator->GetFloat("right"), 0);
  EXPECT_TRUE(animator->GetBool("grounded"));
}

TEST_F(PlayerIKTest, SwitchedOffItOnlyLetsGoOfTheRightHand) {
  Set("/Rider", "PlayerIK.ikActive", false);
  // Weights that are neither 0 nor 1 show who wrote last: the right hand must drop to 0, while the
  // left must keep its 0.7.
  animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.5f);
  animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 0.5f);
  animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.7f);
  Frames(1);
  EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0);
  EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0);
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.7f);
  // The right hand's goal was never set, although its grip is assigned.
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), Vector3{});
}
