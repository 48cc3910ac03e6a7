/*
 * Fills the briefing text once at start, from the entry for the highest unlocked level; opening
 * and closing only toggle the panel.
 */
#include "level/MissionUI.h"

#include "level/UnlockedLevel.h"
#include "platform/runtime/TableEntry.h"

void MissionUI::Start() {
  panelMission->SetActive(true);
  txtMission->text = TableEntry(missions, UnlockedLevelIndex(), "missions");
}

void MissionUI::btnCloseBriefing() {
  panelMission->SetActive(false);
}

void MissionUI::btnOpenBriefing() {
  panelMission->SetActive(true);
}
