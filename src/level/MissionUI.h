// MissionUI.h — a briefing panel with the mission text of the highest unlocked level.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"

class MissionUI : public Behaviour {
public:
  ObjectRef<Text> txtMission;
  ObjectRef<GameObject> panelMission;
  std::vector<std::string> missions;  // one per level; entry "Level" − 1 is shown

  void btnCloseBriefing();
  void btnOpenBriefing();

  static void Describe(TypeBuilder<MissionUI>& t) {
    t.Field<&MissionUI::txtMission>("txtMission")
        .Field<&MissionUI::panelMission>("panelMission")
        .Field<&MissionUI::missions>("missions")
        .Method<&MissionUI::btnCloseBriefing>("btnCloseBriefing")
        .Method<&MissionUI::btnOpenBriefing>("btnOpenBriefing");
  }

protected:
  void Start() override;
};
