// CarPhysicsController.h — a car: driven by the player's keys, or by its AI driver while
// `aiControl` is set; never faster than `maxSpeed`. With a Rigidbody it drives on four
// wheels in the physics world; without one it moves its transform plainly.
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/CallList.h"
#include "platform/vehicles/KinematicDrive.h"
#include "platform/vehicles/WheelDrive.h"

class Rigidbody;

class CarPhysicsController : public Behaviour {
public:
  float currentSpeed = 0;    // m/s, negative in reverse
  float maxSpeed = 30;       // m/s ahead; also caps reversing
  float reverseSpeed = 6;    // m/s backwards
  float acceleration = 10;   // m/s gained (or lost) per second
  float steerSpeed = 70;     // degrees per second at full steer, when moved plainly
  float maxSteerAngle = 30;  // degrees the front wheels turn at full steer, standing
  float steerFalloff = 20;   // m/s at which full steer turns the wheels half as far
  float wheelBase = 2.6f;    // m between the axles
  float track = 1.6f;        // m between left and right wheels
  float wheelHeight = 0.5f;  // m above the car's origin where the springs are fixed
  bool aiControl = false;    // the AI driver steers instead of the keys
  float impactSpeed = 3;     // m/s: a knock this hard is an impact
  float lastImpact = 0;      // m/s: the closing speed of the last impact
  CallList onImpact;         // what an impact calls: a crash sound, say

  // The AI driver's command for the next steps.
  void Drive(DriveInput input) { aiInput_ = input; }

  static void Describe(TypeBuilder<CarPhysicsController>& t) {
    t.Field<&CarPhysicsController::currentSpeed>("currentSpeed")
        .Field<&CarPhysicsController::maxSpeed>("maxSpeed")
        .Field<&CarPhysicsController::reverseSpeed>("reverseSpeed")
        .Field<&CarPhysicsController::acceleration>("acceleration")
        .Field<&CarPhysicsController::steerSpeed>("steerSpeed")
        .Field<&CarPhysicsController::maxSteerAngle>("maxSteerAngle")
        .Field<&CarPhysicsController::steerFalloff>("steerFalloff")
        .Field<&CarPhysicsController::wheelBase>("wheelBase")
        .Field<&CarPhysicsController::track>("track")
        .Field<&CarPhysicsController::wheelHeight>("wheelHeight")
        .Field<&CarPhysicsController::aiControl>("aiControl")
        .Field<&CarPhysicsController::impactSpeed>("impactSpeed")
        .Field<&CarPhysicsController::lastImpact>("lastImpact")
        .Field<&CarPhysicsController::onImpact>("onImpact");
  }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

private:
  void DriveOnWheels(Rigidbody& body, DriveInput in);

  DriveInput aiInput_;
  WheelDrive wheels_;
};
