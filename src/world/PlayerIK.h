// PlayerIK.h — pins a rider's hands and feet to the grips and foot rests of the vehicle
// through the animator's inverse-kinematics goals, and feeds the animator its riding
// parameters every frame.
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Animator.h"

// The four pin targets; any of them may be empty.
struct IKPointsClass {
  ObjectRef<Transform> rightHand, leftHand, rightFoot, leftFoot;

  static void Describe(TypeBuilder<IKPointsClass>& t) {
    t.Field<&IKPointsClass::rightHand>("rightHand")
        .Field<&IKPointsClass::leftHand>("leftHand")
        .Field<&IKPointsClass::rightFoot>("rightFoot")
        .Field<&IKPointsClass::leftFoot>("leftFoot");
  }
};

class PlayerIK : public Behaviour {
public:
  bool ikActive = false;  // the limbs are pinned
  IKPointsClass IKPoints;

  static void Describe(TypeBuilder<PlayerIK>& t) {
    t.Field<&PlayerIK::ikActive>("ikActive").Field<&PlayerIK::IKPoints>("IKPoints");
  }

protected:
  ObjectRef<Animator> animator;  // the one on this object, taken at start

  void Start() override { animator = GetComponent<Animator>(); }
  void Update() override;
  void OnAnimatorIK(int layer) override;

private:
  float speed = 0;
  float steer = 0;
  bool grounded = true;
};
