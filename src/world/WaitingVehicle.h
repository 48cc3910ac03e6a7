// WaitingVehicle.h — shows a vehicle the player may switch to where it waits. When the button
// that switches to it first shows, the vehicle (still off) is parked at the free stand nearest
// the player and claims it; from then on, while the button is on screen and the vehicle
// itself is off, a look-alike (solid, with no driver) stands at the vehicle's place. Switched
// to, the vehicle takes over there; left behind, it waits where it was left.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "world/Ponit.h"

class WaitingVehicle : public Behaviour {
public:
  ObjectRef<GameObject> vehicle;         // the vehicle the switch turns on
  ObjectRef<GameObject> shownWith;       // the button that switches to it
  ObjectRef<GameObject> look;            // the look-alike, moved to the vehicle's place
  std::vector<ObjectRef<Ponit>> stands;  // where it may be parked; none: where it stands

  static void Describe(TypeBuilder<WaitingVehicle>& t) {
    t.Field<&WaitingVehicle::vehicle>("vehicle")
        .Field<&WaitingVehicle::shownWith>("shownWith")
        .Field<&WaitingVehicle::look>("look")
        .Field<&WaitingVehicle::stands>("stands");
  }

protected:
  void LateUpdate() override;

private:
  void Park();

  bool parked_ = false;
};
