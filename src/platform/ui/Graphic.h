// Graphic.h — a widget that draws something in a colour: text, images. Its opacity on
// screen is its colour's alpha times that of every canvas group above it.
#pragma once
#include "platform/runtime/Component.h"

class RectLayout;

class Graphic : public Component {
public:
  Color color;  // alpha is the widget's own opacity

  // Opacity on screen: own alpha times the canvas groups on this object and its parents.
  float visibleAlpha() const;
  // The object's layout, or nullptr: the widget then fills its parent's rectangle.
  RectLayout* layout() const;

  static void Describe(TypeBuilder<Graphic>& t) { t.Field<&Graphic::color>("color"); }
};
