// CanvasGroup.h — one opacity for a whole panel: every widget on this object and below it
// is drawn with its own alpha times this one.
#pragma once
#include "platform/runtime/Component.h"

class CanvasGroup : public Component {
public:
  float alpha() const { return alpha_; }
  void setAlpha(float a);  // clamped to 0..1

  static void Describe(TypeBuilder<CanvasGroup>& t) {
    t.Property<&CanvasGroup::alpha, &CanvasGroup::setAlpha>("alpha");
  }

private:
  float alpha_ = 1;
};
