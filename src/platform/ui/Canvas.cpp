/*
 * Resolves an object's paint order by climbing to the nearest enabled canvas; a disabled one is
 * skipped, not taken as 0.
 */
#include "platform/ui/Canvas.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

int Canvas::OrderOf(const GameObject* o) {
  for (Transform* t = o->transform(); t; t = t->parent())
    if (auto* canvas = t->gameObject()->GetComponent<Canvas>(); canvas && canvas->enabled())
      return canvas->sortingOrder;
  return 0;
}
