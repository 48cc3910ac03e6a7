// ProgressBar.h — a bar that fills over a fixed wait: from empty when its object is shown to
// full after `duration` seconds of game time (a loading screen's wait before the next scene).
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Image.h"

class ProgressBar : public Behaviour {
public:
  ObjectRef<Image> bar;  // a filled image
  float duration = 1;    // seconds of game time from empty to full
  float elapsed = 0;     // seconds since shown

  static void Describe(TypeBuilder<ProgressBar>& t) {
    t.Field<&ProgressBar::bar>("bar")
        .Field<&ProgressBar::duration>("duration")
        .Field<&ProgressBar::elapsed>("elapsed");
  }

protected:
  void OnEnable() override;
  void Update() override;
};
