// GoalPointer.h — the marker that leads the player to the nearest goal its markers pick (the
// level's goal, an accepted task, the thief): it stands over the goal in the 3D view, with the
// distance from the vehicle the minimap follows written under it. A goal behind the camera or
// off the screen pins the marker to the screen's edge, its arrow pointing the way to turn; it
// moves off the minimap and the other widgets it is told to keep clear of the shortest way,
// distance text and all, rather than sit under them.
// Without a goal, or without a camera to see it through, the marker and its text are hidden.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/vehicles/MapMarker.h"
#include "platform/vehicles/MiniMap.h"

class GoalPointer : public Behaviour {
public:
  ObjectRef<MiniMap> miniMap;    // whose target the distance is measured from
  std::vector<MapMarker> goals;  // what counts as a goal; the nearest one is pointed at
  ObjectRef<Text> distanceText;  // "85 m"
  Color color{1, 0.8f, 0.15f, 1};
  float lift = 6;           // metres above the goal's foot the marker stands
  float margin = 64;        // pixels the marker keeps from the screen's sides and top
  float bottomMargin = 64;  // and from its bottom, where the driving controls sit
  // A widget the marker keeps off (the minimap), by the marker's half size and a little more.
  ObjectRef<RectLayout> clearOf;
  std::vector<ObjectRef<RectLayout>> alsoClearOf;  // more of them (the hint strip, the coins)

  bool hasGoal = false;  // a goal is shown now
  bool clamped = false;  // the goal is off the screen: the marker sits at its edge
  float angle = 0;       // the arrow's heading on screen, degrees clockwise from up
  float distance = 0;    // metres, on the ground
  Vector2 screenPoint;   // the marker's centre, pixels from the screen's bottom left

  static void Describe(TypeBuilder<GoalPointer>& t) {
    t.Field<&GoalPointer::miniMap>("miniMap")
        .Field<&GoalPointer::goals>("goals")
        .Field<&GoalPointer::distanceText>("distanceText")
        .Field<&GoalPointer::color>("color")
        .Field<&GoalPointer::lift>("lift")
        .Field<&GoalPointer::margin>("margin")
        .Field<&GoalPointer::bottomMargin>("bottomMargin")
        .Field<&GoalPointer::clearOf>("clearOf")
        .Field<&GoalPointer::alsoClearOf>("alsoClearOf")
        .Field<&GoalPointer::hasGoal>("hasGoal")
        .Field<&GoalPointer::clamped>("clamped")
        .Field<&GoalPointer::angle>("angle")
        .Field<&GoalPointer::distance>("distance")
        .Field<&GoalPointer::screenPoint>("screenPoint");
  }

protected:
  void LateUpdate() override;

private:
  bool Nearest(const Transform& from, Vector3* goal);
  ScreenRect PinBox() const;
  void Project(const class Camera& camera, Vector3 goal);
  // How far the marker and its distance text reach from the marker's centre, a little gap
  // included, with the text under the marker or over it.
  struct Reach {
    float side, up, down;
  };
  Reach Footprint(bool textBelow) const;
  bool TextBelow(Vector2 at) const;
  void KeepClear();
  void Place();
};
