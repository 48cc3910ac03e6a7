/*
 * Passes speed, steering and ground state to the animator each frame, and in the IK pass pins
 * hands and feet to the transforms in IKPoints. Without an animator both methods do nothing.
 */
#include "world/PlayerIK.h"

void PlayerIK::Update() {
  Animator* a = animator.get();
  if (!a) return;
  a->SetFloat("speed", speed);
  a->SetFloat("right", steer);
  a->SetBool("grounded", grounded);
}

void PlayerIK::OnAnimatorIK(int) {
  Animator* a = animator.get();
  if (!a) return;
  if (!ikActive) {
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 0);
    a->SetIKRotationWeight(AvatarIKGoal::RightHand, 0);
    return;
  }
  // At weight 1 a goal fully overrides the animated pose of its limb.
  for (AvatarIKGoal g : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot,
                         AvatarIKGoal::LeftFoot}) {
    a->SetIKPositionWeight(g, 1);
    a->SetIKRotationWeight(g, 1);
  }
  const std::pair<AvatarIKGoal, const ObjectRef<Transform>*> pins[] = {
      {AvatarIKGoal::LeftHand, &IKPoints.leftHand},
      {AvatarIKGoal::RightHand, &IKPoints.rightHand},
      {AvatarIKGoal::RightFoot, &IKPoints.rightFoot},
      {AvatarIKGoal::LeftFoot, &IKPoints.leftFoot}};
  // A limb with an empty pin is passed over, so the others still follow theirs.
  for (auto [goal, pin] : pins)
    if (Transform* target = pin->get()) {
      a->SetIKPosition(goal, target->position());
      a->SetIKRotation(goal, target->rotation());
    }
}
