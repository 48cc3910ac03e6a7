// MotorbikeController.h — a rideable motorbike: player control, speed limits and drive power,
// the camera view points its camera takes over, the rider, and the crash event.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/CallList.h"

class MotorbikeController : public Behaviour {
public:
  bool activeControl = true;         // the player's keys drive this bike
  float forwardSpeedLimit = 25;      // m/s
  float backwardSpeedLimit = 5;      // m/s
  float drivePower = 8;              // m/s gained (or lost) per second
  float steerSpeed = 90;             // degrees per second at full steer
  std::vector<Vector3> cameraViews;  // camera positions local to the bike, for its camera
  ObjectRef<Transform> rider;        // taken from the scene when the bike is created
  float speed = 0;                   // m/s, negative in reverse
  CallList onCrash;                  // what a crash calls: the level's failure operation

  // The rider comes off: the bike stops and `onCrash` runs, once per crash.
  void Crash();

  static void Describe(TypeBuilder<MotorbikeController>& t) {
    t.Field<&MotorbikeController::activeControl>("activeControl")
        .Field<&MotorbikeController::forwardSpeedLimit>("forwardSpeedLimit")
        .Field<&MotorbikeController::backwardSpeedLimit>("backwardSpeedLimit")
        .Field<&MotorbikeController::drivePower>("drivePower")
        .Field<&MotorbikeController::steerSpeed>("steerSpeed")
        .Field<&MotorbikeController::cameraViews>("cameraViews")
        .Field<&MotorbikeController::rider>("rider")
        .Field<&MotorbikeController::speed>("speed")
        .Field<&MotorbikeController::onCrash>("onCrash")
        .Method<&MotorbikeController::Crash>("Crash");
  }

protected:
  void Awake() override;
  void FixedUpdate() override;
};
