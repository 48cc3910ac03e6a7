#include "level/MissionUI.h"

#include "level/TableEntry.h"
#include "level/UnlockedLevel.h"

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
