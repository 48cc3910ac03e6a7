// Button.h — a control that calls its bound operations when pressed.
#pragma once
#include "platform/runtime/CallList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Pressable.h"

class Button : public Component, public Pressable {
public:
  bool interactable = true;
  CallList onClick;

  bool Press() override;

  static void Describe(TypeBuilder<Button>& t) {
    t.Field<&Button::interactable>("interactable").Field<&Button::onClick>("onClick");
  }
};
