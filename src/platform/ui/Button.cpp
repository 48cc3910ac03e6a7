/*
 * Turns a press into a group selection followed by the bound calls, which therefore already find
 * this button selected.
 */
#include "platform/ui/Button.h"

#include "platform/ui/ButtonGroup.h"

bool Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return false;
  if (ButtonGroup* group = ButtonGroup::Of(*this)) group->selected = this;
  onClick.Invoke();
  return true;
}
