/*
 * Supplies driving input and a plain motion model that keeps no state: the caller owns the speed,
 * passes it through Accelerate, then gives the result to Move.
 */
#include "platform/vehicles/KinematicDrive.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/runtime/Transform.h"

DriveInput DriveInput::FromKeys() {
  // Several sources held together count once, so the axes below stay within -1..1 and opposite
  // directions cancel to 0.
  auto held = [](KeyCode a, KeyCode b, DriveControl c) {
    return Input::GetKey(a) || Input::GetKey(b) || OnScreenControls::Held(c);
  };
  DriveInput in;
  in.throttle = float(held(KeyCode::UpArrow, KeyCode::W, DriveControl::Throttle)) -
                float(held(KeyCode::DownArrow, KeyCode::S, DriveControl::Brake));
  in.steer = float(held(KeyCode::RightArrow, KeyCode::D, DriveControl::Right)) -
             float(held(KeyCode::LeftArrow, KeyCode::A, DriveControl::Left));
  in.handbrake = Input::GetKey(KeyCode::Space) || OnScreenControls::Held(DriveControl::Handbrake);
  return in;
}

float KinematicDrive::Accelerate(float speed, float throttle, float forwardLimit,
                                 float backwardLimit, float acceleration, float dt) {
  throttle = std::clamp(throttle, -1.0f, 1.0f);
  // Both limits are positive sizes: throttle -0.5 with a backward limit of 5 wants -2.5 m/s.
  float wanted = throttle >= 0 ? throttle * forwardLimit : throttle * backwardLimit;
  return Mathf::MoveTowards(speed, wanted, acceleration * dt);
}

void KinematicDrive::Move(Transform* transform, float speed, float steer, float steerSpeed,
                          float dt) {
  // Standing still, steering must not spin the vehicle on the spot.
  if (speed == 0) return;
  float turn = std::clamp(steer, -1.0f, 1.0f) * steerSpeed * dt * (speed > 0 ? 1.0f : -1.0f);
  // Turning comes first, so the step below already follows the new heading.
  if (turn != 0) transform->Rotate(Vector3{0, turn, 0}, Space::Self);
  transform->setPosition(transform->position() + transform->forward() * (speed * dt));
}
