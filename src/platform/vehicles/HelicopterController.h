// HelicopterController.h — a helicopter flown from the keys: lift up and down, yaw, and
// pitch and roll that tilt the rotor and so move it. With a Rigidbody it flies in the
// physics world; without one it moves its transform plainly.
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/CallList.h"

class Rigidbody;

// The four flight controls, each −1..1, from the keys and the on-screen controls.
struct FlightInput {
  float lift = 0;   // climb (Space, on-screen Up) or sink (LeftShift, Down)
  float yaw = 0;    // turn right (D, on-screen Right) or left (A, Left)
  float pitch = 0;  // nose down to fly ahead (UpArrow, Throttle) or up (DownArrow, Brake)
  float roll = 0;   // bank right (RightArrow) or left (LeftArrow)

  static FlightInput FromKeys();
};

class HelicopterController : public Behaviour {
public:
  bool activeControl = true;  // the player's keys fly it
  float climb = 6;            // m/s² up or down at full lift, beyond hovering
  float yawSpeed = 60;        // degrees per second at full yaw
  float maxTilt = 20;         // degrees of pitch or roll at full input
  float drag = 0.6f;          // how fast speed falls away when flown plainly, 1/s
  float crashSpeed = 4;       // m/s: striking a building this fast is a crash
  CallList onCrash;           // what a crash calls: the level's failure operation

  static void Describe(TypeBuilder<HelicopterController>& t) {
    t.Field<&HelicopterController::activeControl>("activeControl")
        .Field<&HelicopterController::climb>("climb")
        .Field<&HelicopterController::yawSpeed>("yawSpeed")
        .Field<&HelicopterController::maxTilt>("maxTilt")
        .Field<&HelicopterController::drag>("drag")
        .Field<&HelicopterController::crashSpeed>("crashSpeed")
        .Field<&HelicopterController::onCrash>("onCrash");
  }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

private:
  void FlyInPhysics(Rigidbody& body, FlightInput in);
  void FlyPlainly(FlightInput in);
  Quaternion Attitude(FlightInput in) const;  // the tilt the controls ask for, heading kept

  Vector3 velocity_;  // when flown plainly
};
