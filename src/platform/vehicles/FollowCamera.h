// FollowCamera.h — a camera that stays behind and above its target, looking at it, pulled in
// along its arm when a building stands in between. It takes the player's vehicle as its
// target when it starts, if the level names one.
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/vehicles/ChaseArm.h"

class FollowCamera : public Behaviour {
public:
  ObjectRef<Transform> target;  // what the camera follows
  float distance = 6;           // metres behind the target
  float height = 2.5f;          // metres above it
  float damping = 5;            // how fast the camera closes in; 0 snaps every frame

  static void Describe(TypeBuilder<FollowCamera>& t) {
    t.Field<&FollowCamera::target>("target")
        .Field<&FollowCamera::distance>("distance")
        .Field<&FollowCamera::height>("height")
        .Field<&FollowCamera::damping>("damping");
  }

protected:
  void Start() override;
  void LateUpdate() override;

private:
  ChaseArm arm_;
  Vector3 shake_;  // in the position now
};
