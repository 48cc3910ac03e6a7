// FreeRoamingCity.h — tests on the shipped level in free roaming: the whole city, its traffic
// and the Rookie's car, opened as the game opens it.
#pragma once
#include "menus/ModeManager.h"
#include "platform/runtime/Runtime.h"
#include "progress/GameManager.h"
#include "support/SceneTest.h"

class FreeRoamingCity : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    OpenCity();
  }
  void OpenCity() {
    LoadFixture("menus/fixtures/services.json");
    Frames(2);
    ModeManager::modeNo = 2;
    GameManager::Instance().CurrentPlayer = 0;
    ASSERT_TRUE(Runtime::Get().LoadScene("GamePlayMain").empty());
    // The description screen shows the city before free roaming; here the level opens alone.
    Find("/City/Content")->SetActive(true);
    Frames(2);
  }
};
