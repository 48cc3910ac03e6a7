// Pressable.h — a control that a tap or the script driver's `press` can activate.
#pragma once

class Pressable {
public:
  virtual ~Pressable() = default;
  // Carries out the press; false when the control is inactive or not interactable.
  virtual bool Press() = 0;
};
