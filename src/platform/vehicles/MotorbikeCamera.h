// MotorbikeCamera.h — follows a motorbike from one of its view points, looking at it, pulled
// in along its arm when a building stands in between.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/vehicles/ChaseArm.h"

class MotorbikeCamera : public Behaviour {
public:
  ObjectRef<Transform> target;              // the bike followed
  int viewIndex = 0;                        // which of viewPoints the camera sits at
  std::vector<Vector3> viewPoints;          // positions local to the bike
  std::vector<ObjectRef<Transform>> bikes;  // one per character: the chosen one is taken at start

  static void Describe(TypeBuilder<MotorbikeCamera>& t) {
    t.Field<&MotorbikeCamera::target>("target")
        .Field<&MotorbikeCamera::viewIndex>("viewIndex")
        .Field<&MotorbikeCamera::viewPoints>("viewPoints")
        .Field<&MotorbikeCamera::bikes>("bikes");
  }

protected:
  void Start() override;
  void LateUpdate() override;

private:
  ChaseArm arm_;
};
