/*
 * Walks a character towards its target on the physics step, choosing between walking and idling by
 * distance. Nothing here clears isNear, so walking ends for good once it is set.
 */
#include "world/PlayerFollower.h"

#include "level/NumberText.h"
#include "platform/runtime/Log.h"

void PlayerFollower::Start() {
  controller = GetComponent<CharacterController>();
  PlayClip(Idle, WrapMode::Loop);
}

void PlayerFollower::PlayClip(const AnimationClip& clip, WrapMode mode) {
  auto* player = GetComponent<ClipPlayer>();
  if (!player) {
    Debug::LogError(Label() + ": no ClipPlayer on " + gameObject()->Path());
    return;
  }
  player->clip = clip;
  player->wrapMode = mode;
  player->Play();
}

void PlayerFollower::FixedUpdate() {
  const float dt = Time::deltaTime;
  Vector3 target = targetPlayer->position();
  float d = Vector3::Distance(target, transform()->position());
  Debug::Log("Distance: " + NumberText(d));
  // With followRange 20, distances of 12 and 4 both walk; at 3 the other branch sets isNear. From
  // then on, 5 is the limit for playing Idle.
  if (d <= float(followRange) && d > 3 && !isNear) {
    Vector3 along = target - transform()->position();
    // Dropping the height keeps the character upright when the target stands higher or lower.
    along.y = 0;
    transform()->setRotation(
        Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(along), 10 * dt));
    Debug::Log("InSide Outer IF");
    if (controller->isGrounded) {
      Debug::Log("Inside Inner IF");
      // Forward 10 times the default 6 gives 60 units per second; off the ground the last velocity
      // carries on and gravity adds up.
      moveDirection = transform()->TransformDirection(Vector3{0, 0, 10}) * maxForwardSpeed;
    }
    moveDirection.y -= gravity * dt;
    controller->Move(moveDirection * dt);
    PlayClip(Walk, WrapMode::Once);
  } else if (d <= 5) {
    isNear = true;
    PlayClip(Idle, WrapMode::Once);
  }
}
