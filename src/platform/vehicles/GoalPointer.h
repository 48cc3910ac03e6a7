// GoalPointer.h — an arrow on the screen that points from the vehicle the minimap follows to
// the nearest goal its markers pick (the level's goal, an accepted task, the thief), turned as
// the goal lies from the vehicle's heading, with the distance written beside it. Without a
// goal the arrow and its text are hidden.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"
#include "platform/vehicles/MapMarker.h"
#include "platform/vehicles/MiniMap.h"

class GoalPointer : public Behaviour {
public:
  ObjectRef<MiniMap> miniMap;    // whose target the arrow starts from
  std::vector<MapMarker> goals;  // what counts as a goal; the nearest one is pointed at
  ObjectRef<Text> distanceText;  // "85 m"
  Color color{1, 0.8f, 0.15f, 1};

  bool hasGoal = false;  // a goal is shown now
  float angle = 0;       // degrees clockwise from straight ahead
  float distance = 0;    // metres, on the ground

  static void Describe(TypeBuilder<GoalPointer>& t) {
    t.Field<&GoalPointer::miniMap>("miniMap")
        .Field<&GoalPointer::goals>("goals")
        .Field<&GoalPointer::distanceText>("distanceText")
        .Field<&GoalPointer::color>("color")
        .Field<&GoalPointer::hasGoal>("hasGoal")
        .Field<&GoalPointer::angle>("angle")
        .Field<&GoalPointer::distance>("distance");
  }

protected:
  void LateUpdate() override;
};
