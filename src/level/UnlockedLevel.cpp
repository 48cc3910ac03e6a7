/*
 * Turns the stored level into a zero-based index, clamped so that 0 and 1 both give 0.
 */
#include "level/UnlockedLevel.h"

#include <algorithm>

#include "progress/Preferences.h"

int UnlockedLevelIndex() {
  return std::max(Preferences::Instance().Level() - 1, 0);
}
