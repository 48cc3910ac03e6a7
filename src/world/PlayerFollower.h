// PlayerFollower.h — a walking character that follows its target once it comes within range,
// and stands idle for good once it has come close.
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/vehicles/CharacterController.h"
#include "platform/vehicles/ClipPlayer.h"

class PlayerFollower : public Behaviour {
public:
  ObjectRef<Transform> targetPlayer;
  int followRange = 20;  // metres
  float maxForwardSpeed = 6;
  float gravity = 20;        // m/s² pulled down while walking
  AnimationClip Idle, Walk;  // played on the clip player of this object

  static void Describe(TypeBuilder<PlayerFollower>& t) {
    t.Field<&PlayerFollower::targetPlayer>("targetPlayer")
        .Field<&PlayerFollower::followRange>("followRange")
        .Field<&PlayerFollower::maxForwardSpeed>("maxForwardSpeed")
        .Field<&PlayerFollower::gravity>("gravity")
        .Field<&PlayerFollower::Idle>("Idle")
        .Field<&PlayerFollower::Walk>("Walk");
  }

protected:
  void Start() override;
  void FixedUpdate() override;

private:
  void PlayClip(const AnimationClip& clip, WrapMode mode);

  ObjectRef<CharacterController> controller;
  Vector3 moveDirection;
  bool isNear = false;
};
