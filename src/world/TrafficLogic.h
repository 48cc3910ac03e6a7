// TrafficLogic.h — the sensor ahead of a path-following traffic vehicle: another traffic
// vehicle (or the player, when IsSense is set) coming into it stops the vehicle where it is;
// leaving it sends the vehicle on at its cruising speed. Two vehicles that stop for each other
// (crossing at a junction, each in the other's sensor) give way right before left: the one
// with the other on its right waits, the other goes on. With IsSense it also watches its own
// path as far ahead as the sensor reaches: into a bend, where the sensor looks past it, a slow
// motorbike standing on the path stops it too, until it is off the path.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/vehicles/SplineMover.h"

class TrafficLogic : public Behaviour {
public:
  float currentspeed = 0;  // cruising speed, read from the spline mover at start
  bool IsSense = false;    // the player stops this vehicle too

  static void Describe(TypeBuilder<TrafficLogic>& t) {
    t.Field<&TrafficLogic::currentspeed>("currentspeed").Field<&TrafficLogic::IsSense>("IsSense");
  }

protected:
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

private:
  void WatchThePath();  // for the player on the path ahead
  bool Qualifies(const Collider* other) const;
  bool Sees(const GameObject* vehicle) const;  // it is in this one's sensor
  // Whether this vehicle goes first at a junction where `other` waits for it too.
  bool GoesBefore(const TrafficLogic& other) const;
  ObjectRef<SplineMover> sp;
  std::vector<ObjectRef<Collider>> seen_;  // what the sensor holds that stops this vehicle
  bool held_ = false;                      // stopped by its sensor
  bool pathHeld_ = false;                  // stopped by the player on its path
  float near_ = 0, far_ = 0;               // m along the path the sensor reaches, from the middle
};
