// Canvas.h — the drawing layer of the UI under this object: canvases paint in ascending
// sorting order (scene order among equals), so a higher one lies above and takes the pointer
// first. Persistent overlays (the shop and its messages) sit on a high layer that every
// scene's own UI stays under.
#pragma once
#include "platform/runtime/Component.h"

class Canvas : public Component {
public:
  int sortingOrder = 0;  // higher paints later, above

  // The sorting order of the nearest canvas on this object or above it; 0 without one.
  static int OrderOf(const GameObject* o);

  static void Describe(TypeBuilder<Canvas>& t) { t.Field<&Canvas::sortingOrder>("sortingOrder"); }
};
