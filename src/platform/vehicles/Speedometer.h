// Speedometer.h — the speed of whatever the minimap follows (car, motorbike, helicopter),
// measured from how far it moved in the frame, written in km/h. It holds its reading while the
// game stands still.
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"
#include "platform/vehicles/MiniMap.h"

class Speedometer : public Behaviour {
public:
  ObjectRef<MiniMap> miniMap;  // whose target is measured
  ObjectRef<Text> speedText;   // "72 km/h"
  float speed = 0;             // m/s, smoothed over a few frames

  static void Describe(TypeBuilder<Speedometer>& t) {
    t.Field<&Speedometer::miniMap>("miniMap")
        .Field<&Speedometer::speedText>("speedText")
        .Field<&Speedometer::speed>("speed");
  }

protected:
  void LateUpdate() override;

private:
  ObjectRef<Transform> measured_;  // the target of the last frame
  Vector3 last_;
};
