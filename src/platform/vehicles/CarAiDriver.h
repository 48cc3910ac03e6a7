// CarAiDriver.h — drives the car on its object along a path of waypoints, at up to its own
// maximum speed, while the car is under AI control; it slows for the bends ahead as far as
// their curve needs.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"

class CarAiDriver : public Behaviour {
public:
  float maxSpeed = 15;             // m/s
  std::vector<Vector3> waypoints;  // world positions, driven in order
  float reachDistance = 3;         // metres: a waypoint this close counts as passed
  bool loop = true;                // after the last waypoint, the first again
  int currentWaypoint = 0;         // the one being driven to

  static void Describe(TypeBuilder<CarAiDriver>& t) {
    t.Field<&CarAiDriver::maxSpeed>("maxSpeed")
        .Field<&CarAiDriver::waypoints>("waypoints")
        .Field<&CarAiDriver::reachDistance>("reachDistance")
        .Field<&CarAiDriver::loop>("loop")
        .Field<&CarAiDriver::currentWaypoint>("currentWaypoint");
  }

protected:
  void FixedUpdate() override;

private:
  float SafeSpeed(Vector3 here, Vector3 forward, float speed) const;
};
