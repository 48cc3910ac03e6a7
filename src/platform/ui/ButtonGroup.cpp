/*
 * Finds the group a button belongs to by climbing the transform parents.
 */
#include "platform/ui/ButtonGroup.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"

bool ButtonGroup::Takes(const Button& button) const {
  return buttons.empty() || std::any_of(buttons.begin(), buttons.end(),
                                        [&](const auto& b) { return b.get() == &button; });
}

ButtonGroup* ButtonGroup::Of(const Button& button) {
  // Starts at the parent, so a group on the button's own object is not considered; a group whose
  // list omits the button is passed over for one higher up.
  for (Transform* t = button.transform()->parent(); t; t = t->parent())
    if (auto* group = t->gameObject()->GetComponent<ButtonGroup>(); group && group->Takes(button))
      return group;
  return nullptr;
}
