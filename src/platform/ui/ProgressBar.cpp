/*
 * Restarts the wait on each enable, then turns elapsed game time into a fill.
 */
#include "platform/ui/ProgressBar.h"

#include "platform/runtime/Time.h"

void ProgressBar::OnEnable() {
  elapsed = 0;
  if (bar) bar->setFillAmount(0);
}

void ProgressBar::Update() {
  elapsed += Time::deltaTime;
  // elapsed keeps growing past duration and setFillAmount caps the ratio; a duration of 0 shows
  // full instead of dividing by zero.
  if (bar) bar->setFillAmount(duration > 0 ? elapsed / duration : 1);
}
