// Text.h — a text label.
#pragma once
#include <string>

#include "platform/runtime/Component.h"

class Text : public Component {
public:
  std::string text;
  Color color;
  int fontSize = 24;

  static void Describe(TypeBuilder<Text>& t) {
    t.Field<&Text::text>("text").Field<&Text::color>("color").Field<&Text::fontSize>("fontSize");
  }
};
