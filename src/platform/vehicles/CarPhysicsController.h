// CarPhysicsController.h — a car: driven by the player's keys, or by its AI driver while
// `aiControl` is set; never faster than `maxSpeed`.
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/vehicles/KinematicDrive.h"

class CarPhysicsController : public Behaviour {
public:
  float currentSpeed = 0;   // m/s, negative in reverse
  float maxSpeed = 30;      // m/s ahead
  float reverseSpeed = 6;   // m/s backwards
  float acceleration = 10;  // m/s gained (or lost) per second
  float steerSpeed = 70;    // degrees per second at full steer
  bool aiControl = false;   // the AI driver steers instead of the keys

  // The AI driver's command for the next steps.
  void Drive(DriveInput input) { aiInput_ = input; }

  static void Describe(TypeBuilder<CarPhysicsController>& t) {
    t.Field<&CarPhysicsController::currentSpeed>("currentSpeed")
        .Field<&CarPhysicsController::maxSpeed>("maxSpeed")
        .Field<&CarPhysicsController::reverseSpeed>("reverseSpeed")
        .Field<&CarPhysicsController::acceleration>("acceleration")
        .Field<&CarPhysicsController::steerSpeed>("steerSpeed")
        .Field<&CarPhysicsController::aiControl>("aiControl");
  }

protected:
  void FixedUpdate() override;

private:
  DriveInput aiInput_;
};
