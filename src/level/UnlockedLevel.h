// UnlockedLevel.h — the table index of the highest unlocked level ("Level" − 1). A fresh
// game has "Level" 0, before any level is unlocked; it shows the first entry.
#pragma once

int UnlockedLevelIndex();
