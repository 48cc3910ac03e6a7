// AiCarDriver.h — the AI driver of a thief's or a traffic car, with a switch: while active it
// drives its car along the waypoints like any AI driver; switched off, it lets the car roll
// to a stop.
#pragma once
#include "platform/vehicles/CarAiDriver.h"

class AiCarDriver : public CarAiDriver {
public:
  bool isActive = true;

  static void Describe(TypeBuilder<AiCarDriver>& t) {
    t.Inherit<CarAiDriver>().Field<&AiCarDriver::isActive>("isActive");
  }

protected:
  void FixedUpdate() override;
};
