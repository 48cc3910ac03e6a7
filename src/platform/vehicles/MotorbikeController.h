// MotorbikeController.h — a rideable motorbike: player control, speed limits and drive power,
// the camera view points its camera takes over, the rider, and the crash event. With a
// Rigidbody it rides on two wheels in the physics world, leaning into turns as a rider does and
// kept upright otherwise, and striking an obstacle at speed throws the rider off; without one
// it moves its transform plainly.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/CallList.h"
#include "platform/vehicles/KinematicDrive.h"
#include "platform/vehicles/WheelDrive.h"

class Rigidbody;

class MotorbikeController : public Behaviour {
public:
  bool activeControl = true;         // the player's keys drive this bike
  float forwardSpeedLimit = 25;      // m/s
  float backwardSpeedLimit = 5;      // m/s
  float drivePower = 8;              // m/s gained per second at the peak of the engine's pull
  float brakePower = 9;              // m/s lost per second with the brake fully on
  float maxLean = 35;                // degrees the bike leans at most in a turn
  float grip = 1.1f;                 // friction coefficient of the tyres
  float steerSpeed = 90;             // degrees per second at full steer, when moved plainly
  float maxSteerAngle = 25;          // degrees the front wheel turns at full steer
  float wheelBase = 1.4f;            // m between the wheels
  float wheelHeight = 0.5f;          // m above the bike's origin where the springs are fixed
  float crashSpeed = 8;              // m/s: striking an obstacle this fast is a crash
  float lean = 0;                    // degrees it leans now, positive to the right
  float recoverTime = 3;             // s until a thrown rider is back in the saddle
  std::vector<Vector3> cameraViews;  // camera positions local to the bike, for its camera
  ObjectRef<Transform> rider;        // taken from the scene when the bike is created
  float speed = 0;                   // m/s, negative in reverse
  bool crashed = false;              // the rider is off
  CallList onCrash;                  // what a crash calls: the level's failure operation
  // Tags of objects the crash check never counts as an obstacle: the road, the thieves.
  std::vector<std::string> harmlessTags = {"road", "BikeTheif", "CarTheif", "BusTheif"};

  // The rider comes off: the bike stops and `onCrash` runs, once per crash.
  void Crash();

  // Whether the crash check never counts this object as an obstacle.
  bool Harmless(const GameObject& object) const;
  // The engine and brakes as the wheels see them, for a bike of `mass` kg.
  Powertrain powertrain(float mass) const;

  static void Describe(TypeBuilder<MotorbikeController>& t) {
    t.Field<&MotorbikeController::activeControl>("activeControl")
        .Field<&MotorbikeController::forwardSpeedLimit>("forwardSpeedLimit")
        .Field<&MotorbikeController::backwardSpeedLimit>("backwardSpeedLimit")
        .Field<&MotorbikeController::drivePower>("drivePower")
        .Field<&MotorbikeController::brakePower>("brakePower")
        .Field<&MotorbikeController::maxLean>("maxLean")
        .Field<&MotorbikeController::grip>("grip")
        .Field<&MotorbikeController::steerSpeed>("steerSpeed")
        .Field<&MotorbikeController::maxSteerAngle>("maxSteerAngle")
        .Field<&MotorbikeController::wheelBase>("wheelBase")
        .Field<&MotorbikeController::wheelHeight>("wheelHeight")
        .Field<&MotorbikeController::crashSpeed>("crashSpeed")
        .Field<&MotorbikeController::lean>("lean")
        .Field<&MotorbikeController::recoverTime>("recoverTime")
        .Field<&MotorbikeController::cameraViews>("cameraViews")
        .Field<&MotorbikeController::rider>("rider")
        .Field<&MotorbikeController::speed>("speed")
        .Field<&MotorbikeController::crashed>("crashed")
        .Field<&MotorbikeController::onCrash>("onCrash")
        .Field<&MotorbikeController::harmlessTags>("harmlessTags")
        .Method<&MotorbikeController::Crash>("Crash")
        .Routine<&MotorbikeController::Recover>("Recover");
  }

protected:
  void Awake() override;
  void FixedUpdate() override;
  // A bike put away mid-crash comes back with its rider on.
  void OnEnable() override;
  void OnDisable() override;

private:
  DriveInput RiderInput() const;
  void RideOnWheels(Rigidbody& body);
  void KeepUpright(Rigidbody& body);
  // The hardest new knock: its speed (m/s) and what the bike struck.
  std::pair<float, const GameObject*> StruckObstacle(const Rigidbody& body) const;
  void ThrowRider();
  void PutRiderBack();
  Routine Recover();

  WheelDrive wheels_;
  ObjectRef<Transform> saddle_;  // where the rider sat before a crash threw it off
  Vector3 seat_;                 // the rider's place there
  Quaternion seatRotation_;
};
