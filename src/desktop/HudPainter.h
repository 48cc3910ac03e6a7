// HudPainter.h — draws the level's navigation widgets into their rectangles: the minimap
// (roads, blips, the player's arrow in the middle) and the arrow to the goal.
#pragma once

class GoalPointer;
class MapView;
struct ImDrawList;

class HudPainter {
public:
  struct Box {
    float left, top, right, bottom;  // window units
  };

  // `scale`: window units per layout pixel; `opacity` multiplies every alpha.
  static void Map(ImDrawList& draw, const MapView& view, Box box, float scale, float opacity);
  static void Arrow(ImDrawList& draw, const GoalPointer& pointer, Box box, float opacity);
};
