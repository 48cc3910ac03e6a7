/*
 * Advances the angle by game time, wrapped within one turn so that precision holds however long
 * the wait.
 */
#include "platform/ui/Spinner.h"

#include <cmath>

#include "platform/runtime/Time.h"

void Spinner::Update() {
  angle = std::fmod(angle + speed * Time::deltaTime, 360.0f);
}
