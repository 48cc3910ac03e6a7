// MapView.h — the minimap on the screen: the roads of the city's network around what the
// minimap camera follows, turned so that its heading points up, with a blip for each object
// its markers pick (traffic, goals, tasks, the waiting motorbike and helicopter, a thief).
// The window draws it in the object's rectangle; positions are in map units, −1..1 from the
// centre to the edge.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/vehicles/MapMarker.h"
#include "platform/vehicles/MiniMap.h"

struct MapBlip {
  Vector2 at;  // map units; beyond ±1 lies off the map
  Color color;
  float size = 8;
};

class MapView : public Behaviour {
public:
  ObjectRef<MiniMap> miniMap;      // whose target is the map's centre
  std::string roads;               // the road network drawn (data/roads/NAME.json)
  float range = 150;               // metres from the centre to the map's edge
  std::vector<MapMarker> markers;  // what else shows

  bool centred() const;  // there is a target to centre on
  // Where a world point lies on the map.
  Vector2 MapPoint(Vector3 world) const;
  std::vector<MapBlip> Blips() const;
  // The roads' centre lines, each a polyline in map units (the painter clips them).
  std::vector<std::vector<Vector2>> RoadLines() const;
  float roadWidth() const;  // map units, of a typical road

  static void Describe(TypeBuilder<MapView>& t) {
    t.Field<&MapView::miniMap>("miniMap")
        .Field<&MapView::roads>("roads")
        .Field<&MapView::range>("range")
        .Field<&MapView::markers>("markers")
        .Property<&MapView::blipCount>("blipCount");
  }

protected:
  void Start() override;

private:
  int blipCount() const { return int(Blips().size()); }  // for scripts
  const class RoadNetwork* network_ = nullptr;
};
