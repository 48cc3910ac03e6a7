// CarPhysicsController.h — a car: driven by the player's keys, or by its AI driver while
// `aiControl` is set. With a Rigidbody it drives on four wheels in the physics world: the
// engine pulls along its torque curve until the curve runs out and the air holds it back, the
// brakes fade a little at speed, the wheels steer less the faster it goes, and tyres asked for
// more than their grip slide (the handbrake locks the rear ones for a skid turn). Without a
// body it moves its transform plainly, never faster than `maxSpeed`.
#pragma once
#include <vector>

#include "platform/media/AudioSource.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/CallList.h"
#include "platform/vehicles/KinematicDrive.h"
#include "platform/vehicles/WheelDrive.h"

class Rigidbody;

class CarPhysicsController : public Behaviour {
public:
  float currentSpeed = 0;    // m/s, negative in reverse
  float maxSpeed = 30;       // m/s where the engine's pull runs out (moved plainly: the limit)
  float reverseSpeed = 6;    // m/s backwards, the same
  float engineForce = 8000;  // N at the peak of the torque curve
  // Share of the engine's force at evenly spaced speeds from 0 to `maxSpeed`, where it cuts out.
  std::vector<float> torqueCurve = {0.85f, 1, 1, 0.95f, 0.85f, 0.7f, 0.5f, 0.2f};
  float airDrag = 0.45f;              // N per (m/s)²: what holds the car back at speed
  float brakeForce = 12000;           // N with the brake fully on, at a standstill
  float brakeFade = 0.2f;             // share of the brake's force lost at `maxSpeed`
  float coastBrake = 0.12f;           // share of the brake that holds back off the throttle
  float acceleration = 10;            // m/s gained (or lost) per second, when moved plainly
  float steerSpeed = 70;              // degrees per second at full steer, when moved plainly
  float maxSteerAngle = 30;           // degrees the front wheels turn at full steer, standing
  float steerFalloff = 20;            // m/s at which full steer turns the wheels half as far
  float steerRate = 160;              // degrees per second the front wheels turn at most
  float grip = 1.2f;                  // friction coefficient of the tyres
  float slideGrip = 0.8f;             // share of the grip a sliding tyre keeps
  float handbrakeGrip = 0.2f;         // share of the sideways grip a locked rear tyre keeps
  float rollInfluence = 0.4f;         // how much turns lean the body (0..1)
  float wheelBase = 2.6f;             // m between the axles
  float track = 1.6f;                 // m between left and right wheels
  float wheelHeight = 0.5f;           // m above the car's origin where the springs are fixed
  bool aiControl = false;             // the AI driver steers instead of the keys
  float steerAngle = 0;               // degrees the front wheels point now, positive right
  bool braking = false;               // the brakes are on (the brake lights)
  bool sliding = false;               // a tyre has lost its grip
  float impactSpeed = 3;              // m/s: a knock this hard is an impact
  float lastImpact = 0;               // m/s: the closing speed of the last impact
  CallList onImpact;                  // what an impact calls: sparks, say
  ObjectRef<AudioSource> crashSound;  // played at each impact, louder the harder it was

  // The AI driver's command for the next steps.
  void Drive(DriveInput input) { aiInput_ = input; }
  // The engine and brakes as the wheels see them.
  Powertrain powertrain() const;

  static void Describe(TypeBuilder<CarPhysicsController>& t) {
    t.Field<&CarPhysicsController::currentSpeed>("currentSpeed")
        .Field<&CarPhysicsController::maxSpeed>("maxSpeed")
        .Field<&CarPhysicsController::reverseSpeed>("reverseSpeed")
        .Field<&CarPhysicsController::engineForce>("engineForce")
        .Field<&CarPhysicsController::torqueCurve>("torqueCurve")
        .Field<&CarPhysicsController::airDrag>("airDrag")
        .Field<&CarPhysicsController::brakeForce>("brakeForce")
        .Field<&CarPhysicsController::brakeFade>("brakeFade")
        .Field<&CarPhysicsController::coastBrake>("coastBrake")
        .Field<&CarPhysicsController::acceleration>("acceleration")
        .Field<&CarPhysicsController::steerSpeed>("steerSpeed")
        .Field<&CarPhysicsController::maxSteerAngle>("maxSteerAngle")
        .Field<&CarPhysicsController::steerFalloff>("steerFalloff")
        .Field<&CarPhysicsController::steerRate>("steerRate")
        .Field<&CarPhysicsController::grip>("grip")
        .Field<&CarPhysicsController::slideGrip>("slideGrip")
        .Field<&CarPhysicsController::handbrakeGrip>("handbrakeGrip")
        .Field<&CarPhysicsController::rollInfluence>("rollInfluence")
        .Field<&CarPhysicsController::wheelBase>("wheelBase")
        .Field<&CarPhysicsController::track>("track")
        .Field<&CarPhysicsController::wheelHeight>("wheelHeight")
        .Field<&CarPhysicsController::aiControl>("aiControl")
        .Field<&CarPhysicsController::steerAngle>("steerAngle")
        .Field<&CarPhysicsController::braking>("braking")
        .Field<&CarPhysicsController::sliding>("sliding")
        .Field<&CarPhysicsController::impactSpeed>("impactSpeed")
        .Field<&CarPhysicsController::lastImpact>("lastImpact")
        .Field<&CarPhysicsController::onImpact>("onImpact")
        .Field<&CarPhysicsController::crashSound>("crashSound");
  }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

private:
  void DriveOnWheels(Rigidbody& body, DriveInput in, bool hold);

  DriveInput aiInput_;
  WheelDrive wheels_;
};
