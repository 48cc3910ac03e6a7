// MapMarker.h — which scene objects a map or a goal pointer shows, and how: those with a tag,
// those carrying a component of a type, or one named object; each kind in its colour.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

class GameObject;

struct MapMarker {
  std::string tag;               // objects with this tag ...
  std::string component;         // ... or carrying a component of this type ...
  ObjectRef<GameObject> object;  // ... or this one object
  Color color{1, 1, 1, 1};
  float size = 8;  // pixels across, on the reference screen

  // Every active object that one of the markers matches, with the first marker that does.
  static void ForEachShown(const std::vector<MapMarker>& markers,
                           const std::function<void(GameObject&, const MapMarker&)>& visit);

  static void Describe(TypeBuilder<MapMarker>& t) {
    t.Field<&MapMarker::tag>("tag")
        .Field<&MapMarker::component>("component")
        .Field<&MapMarker::object>("object")
        .Field<&MapMarker::color>("color")
        .Field<&MapMarker::size>("size");
  }
};
