// TrafficLogic.h — the sensor ahead of a path-following traffic vehicle: another traffic
// vehicle (or the player, when IsSense is set) coming into it stops the vehicle where it is;
// leaving it sends the vehicle on at its cruising speed.
#pragma once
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
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

private:
  bool Qualifies(const Collider* other) const;
  ObjectRef<SplineMover> sp;
};
