// KeyPressPaused.h — a testers' time switch: four keys set the time scale to 0, 0.05, 0.3 and
// 1. Keys are named as the script driver names them ("Alpha7").
#pragma once
#include <string>

#include "platform/runtime/Behaviour.h"

class KeyPressPaused : public Behaviour {
public:
  std::string motionSlow0 = "Alpha7";   // time scale 0
  std::string motionSlow1 = "Alpha8";   // 0.05
  std::string motionMedium = "Alpha9";  // 0.3
  std::string motionFast = "Alpha0";    // 1

  static void Describe(TypeBuilder<KeyPressPaused>& t) {
    t.Field<&KeyPressPaused::motionSlow0>("motionSlow0")
        .Field<&KeyPressPaused::motionSlow1>("motionSlow1")
        .Field<&KeyPressPaused::motionMedium>("motionMedium")
        .Field<&KeyPressPaused::motionFast>("motionFast");
  }

protected:
  void Start() override;
  void Update() override;
};
