/*
 * Works out a widget's opacity afresh on each call, climbing to the root: 0.8 under two groups of
 * 0.5 gives 0.2.
 */
#include "platform/ui/Graphic.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectLayout.h"

float Graphic::visibleAlpha() const {
  float alpha = color.a;
  for (Transform* t = transform(); t; t = t->parent())
    for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>())
      alpha *= group->alpha();
  return alpha;
}

RectLayout* Graphic::layout() const {
  return GetComponent<RectLayout>();
}
