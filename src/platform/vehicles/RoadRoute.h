// RoadRoute.h — gives the spline mover or the AI driver on its object a path along a city's
// road network: the lanes through the junctions named in order, turning through each on a
// curve, round to the first again. The route is laid when the object wakes, so the mover
// starts on it; an AI-driven car drives on from the part of the route it stands on.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"

class RoadRoute : public Behaviour {
public:
  std::string network = "city";        // data/roads/NAME.json
  std::vector<std::string> junctions;  // driven through in order, then back to the first

  static void Describe(TypeBuilder<RoadRoute>& t) {
    t.Field<&RoadRoute::network>("network").Field<&RoadRoute::junctions>("junctions");
  }

protected:
  void Awake() override;
};
