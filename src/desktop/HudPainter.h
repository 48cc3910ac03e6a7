// HudPainter.h — draws the widgets that are more than a rectangle into their rectangles: the
// minimap (roads, blips, the player's arrow in the middle), the arrow to the goal and a
// waiting screen's spinner.
#pragma once

class GoalPointer;
class MapView;
class Spinner;
struct ImDrawList;

class HudPainter {
public:
  struct Box {
    float left, top, right, bottom;  // window units
  };

  // `scale`: window units per layout pixel; `opacity` multiplies every alpha.
  static void Map(ImDrawList& draw, const MapView& view, Box box, float scale, float opacity);
  static void Arrow(ImDrawList& draw, const GoalPointer& pointer, Box box, float opacity);
  static void Spin(ImDrawList& draw, const Spinner& spinner, Box box, float opacity);
};
