// Text.h — a text label.
#pragma once
#include <string>

#include "platform/ui/Graphic.h"

class Text : public Graphic {
public:
  std::string text;
  int fontSize = 24;  // pixels

  static void Describe(TypeBuilder<Text>& t) {
    // Inherit brings in Graphic's colour, so a label's colour is described along with its own
    // fields.
    t.Inherit<Graphic>().Field<&Text::text>("text").Field<&Text::fontSize>("fontSize");
  }
};
