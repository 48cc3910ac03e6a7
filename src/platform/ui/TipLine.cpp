/*
 * Cycles through tips; Show both displays one and restarts the timer, so enabling and timed
 * changes share one path.
 */
#include "platform/ui/TipLine.h"

#include "platform/runtime/Time.h"

void TipLine::OnEnable() {
  next_ = 0;
  Show();
}

void TipLine::Update() {
  shown_ += Time::deltaTime;
  if (interval > 0 && shown_ >= interval) Show();
}

void TipLine::Show() {
  shown_ = 0;
  if (!text || tips.empty()) return;
  text->text = tips[next_];
  // Wraps from the last tip to the first; the empty check above also prevents a modulo by zero.
  next_ = (next_ + 1) % tips.size();
}
