// Animator.h — drives an object's animation from named parameters, holds the humanoid
// inverse-kinematics goals of hands and feet, and runs a tiny state machine: when a bool
// parameter turns true, the object's UI offset or local position moves to a target over a
// duration (a panel with "Move" and "Back" slides in and out).
//
// Animators evaluate in LateUpdate: the motions advance, then the inverse-kinematics pass
// calls OnAnimatorIK(0) on every component of the object, once per frame.
#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/AnimatorParameter.h"

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// Where a hand or foot is pinned, and how strongly (0 = the animation alone, 1 = the goal).
struct IKGoal {
  Vector3 position;
  Quaternion rotation;
  float positionWeight = 0;
  float rotationWeight = 0;

  static void Describe(TypeBuilder<IKGoal>& t) {
    t.Field<&IKGoal::position>("position")
        .Field<&IKGoal::rotation>("rotation")
        .Field<&IKGoal::positionWeight>("positionWeight")
        .Field<&IKGoal::rotationWeight>("rotationWeight");
  }
};

// Moves the object when the bool parameter `when` turns true.
struct AnimatorMotion {
  std::string when;       // a bool parameter of the animator
  bool uiOffset = false;  // true: the RectLayout offset (x, y); false: the local position
  Vector3 to;             // target offset or local position
  float duration = 0.5f;  // seconds of game time

  static void Describe(TypeBuilder<AnimatorMotion>& t) {
    t.Field<&AnimatorMotion::when>("when")
        .Field<&AnimatorMotion::uiOffset>("uiOffset")
        .Field<&AnimatorMotion::to>("to")
        .Field<&AnimatorMotion::duration>("duration");
  }
};

class Animator : public Component {
public:
  using Parameters = std::map<std::string, AnimatorParameter, std::less<>>;
  Parameters parameters;
  bool ikPass = true;  // whether the inverse-kinematics pass runs
  IKGoal leftFoot, rightFoot, leftHand, rightHand;

  // A name the animator does not define, or of the other kind, is logged as an error.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  void SetIKPosition(AvatarIKGoal goal, Vector3 position) { Goal(goal).position = position; }
  void SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { Goal(goal).rotation = rotation; }
  void SetIKPositionWeight(AvatarIKGoal goal, float w) { Goal(goal).positionWeight = w; }
  void SetIKRotationWeight(AvatarIKGoal goal, float w) { Goal(goal).rotationWeight = w; }
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
  Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

  // Motions name bool parameters defined before them; anything else is an error.
  const std::vector<AnimatorMotion>& motions() const { return motions_; }
  void setMotions(std::vector<AnimatorMotion> motions);

  static void Describe(TypeBuilder<Animator>& t) {
    t.Field<&Animator::parameters>("parameters")
        .Property<&Animator::motions, &Animator::setMotions>("motions")
        .Field<&Animator::ikPass>("ikPass")
        .Field<&Animator::leftFoot>("leftFoot")
        .Field<&Animator::rightFoot>("rightFoot")
        .Field<&Animator::leftHand>("leftHand")
        .Field<&Animator::rightHand>("rightHand");
  }

protected:
  void LateUpdate() override;

private:
  IKGoal& Goal(AvatarIKGoal g);
  const IKGoal& Goal(AvatarIKGoal g) const;
  const AnimatorParameter* Find(std::string_view name, AnimatorParameter::Kind kind) const;
  void StartMotions();
  void Advance(float dt);
  Vector3 Current(const AnimatorMotion& m) const;
  void Place(const AnimatorMotion& m, Vector3 value);
  void RunIKPass();

  std::vector<AnimatorMotion> motions_;
  std::map<std::string, bool, std::less<>> seen_;        // bool values at the last evaluation
  mutable std::set<std::string, std::less<>> reported_;  // unknown names already logged
  bool reportedLayout_ = false;                          // a UI motion without a RectLayout
  int running_ = -1;                                     // index of the motion under way
  Vector3 from_;
  float elapsed_ = 0;
};
