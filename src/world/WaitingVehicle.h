// WaitingVehicle.h — shows a vehicle the player may switch to where it waits: while the button
// that switches to it is on screen and the vehicle itself is off, a look-alike (solid, with no
// driver) stands at the vehicle's place; switched to, the vehicle takes over there, and left
// behind, it waits where it was left.
#pragma once
#include "platform/runtime/Behaviour.h"

class WaitingVehicle : public Behaviour {
public:
  ObjectRef<GameObject> vehicle;    // the vehicle the switch turns on
  ObjectRef<GameObject> shownWith;  // the button that switches to it
  ObjectRef<GameObject> look;       // the look-alike, moved to the vehicle's place

  static void Describe(TypeBuilder<WaitingVehicle>& t) {
    t.Field<&WaitingVehicle::vehicle>("vehicle")
        .Field<&WaitingVehicle::shownWith>("shownWith")
        .Field<&WaitingVehicle::look>("look");
  }

protected:
  void LateUpdate() override;
};
