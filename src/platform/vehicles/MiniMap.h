// MiniMap.h — the minimap's camera: hangs above its follow target, looking straight down.
#pragma once
#include "platform/runtime/Behaviour.h"

class MiniMap : public Behaviour {
public:
  ObjectRef<Transform> target;  // what the map is centred on
  float height = 60;            // metres above the target

  static void Describe(TypeBuilder<MiniMap>& t) {
    t.Field<&MiniMap::target>("target").Field<&MiniMap::height>("height");
  }

protected:
  void LateUpdate() override;
};
