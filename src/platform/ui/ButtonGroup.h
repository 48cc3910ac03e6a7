// ButtonGroup.h — a set of buttons of which one is the chosen one: the last one pressed is
// selected and drawn with the group's selected look (the chosen play mode).
#pragma once
#include <vector>

#include "platform/runtime/Component.h"

class Button;

class ButtonGroup : public Component {
public:
  std::vector<ObjectRef<Button>> buttons;  // the group; empty: every button under this object
  ObjectRef<Button> selected;              // none until one is pressed
  Color selectedColor{1, 0.8f, 0.15f, 1};  // the chosen button's ring

  // The group a button belongs to: the nearest one above it that takes it.
  static ButtonGroup* Of(const Button& button);

  static void Describe(TypeBuilder<ButtonGroup>& t) {
    t.Field<&ButtonGroup::buttons>("buttons")
        .Field<&ButtonGroup::selected>("selected")
        .Field<&ButtonGroup::selectedColor>("selectedColor");
  }

private:
  bool Takes(const Button& button) const;
};
