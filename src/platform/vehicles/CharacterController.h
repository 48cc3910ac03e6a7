// CharacterController.h — a walking character's upright capsule, moved by explicit
// displacements: it stops at solid colliders and slides along them, and knows whether it
// stands on the ground.
#pragma once
#include "platform/runtime/Behaviour.h"

class CharacterController : public Component {
public:
  Vector3 center{0, 1, 0};  // the capsule's middle, local to the object
  float radius = 0.4f;
  float height = 2;         // caps included
  float skinWidth = 0.02f;  // kept between the capsule and what it touches
  bool isGrounded = false;  // the last move ended on something to stand on

  // Moves by `motion` (world space, metres) as far as the world lets it.
  void Move(Vector3 motion);

  static void Describe(TypeBuilder<CharacterController>& t) {
    t.Field<&CharacterController::center>("center")
        .Field<&CharacterController::radius>("radius")
        .Field<&CharacterController::height>("height")
        .Field<&CharacterController::skinWidth>("skinWidth")
        .Field<&CharacterController::isGrounded>("isGrounded");
  }
};
