// WorldLevel.h — the world tests' fixture: a level scene started for a character, contacts
// made the way the script driver makes them, and the player's coins.
#pragma once
#include <algorithm>
#include <string>

#include "menus/ModeManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactDispatcher.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "progress/GameManager.h"
#include "progress/Preferences.h"
#include "support/SceneTest.h"

class WorldLevel : public SceneTestBase {
protected:
  // Mode 1, level 0, the given character; Play runs the first frame, where the starts happen.
  void Open(const std::string& fixture, int player) {
    ModeManager::modeNo = 1;
    GameManager::Instance().CurrentLevel = 0;
    GameManager::Instance().CurrentPlayer = player;
    LoadFixture("world/fixtures/" + fixture);
  }
  void Play(const std::string& fixture, int player) {
    Open(fixture, player);
    Frames(1);
  }

  // `other`'s collider starts or stops touching the trigger volume at `volume`.
  void Touch(const std::string& volume, const std::string& other) {
    ContactDispatcher::Get().BeginTouch(TriggerAt(volume), SolidAt(other));
  }
  void Leave(const std::string& volume, const std::string& other) {
    ContactDispatcher::Get().EndTouch(TriggerAt(volume), SolidAt(other));
  }

  void Put(const std::string& path, Vector3 where) { Set(path, "Transform.position", where); }
  Vector3 PositionOf(const std::string& path) { return Find(path)->transform()->position(); }
  static int Coins() { return Preferences::Instance().Coin(); }
  static int Logged(const std::string& text) {
    const auto& lines = Debug::Lines();
    return int(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
      return l.text.find(text) != std::string::npos;
    }));
  }

private:
  Collider* TriggerAt(const std::string& path) {
    for (Collider* c : Find(path)->GetComponents<Collider>())
      if (c->isTrigger) return c;
    throw std::runtime_error("no trigger volume on " + path);
  }
  Collider* SolidAt(const std::string& path) {
    for (Collider* c : Find(path)->GetComponents<Collider>())
      if (!c->isTrigger) return c;
    throw std::runtime_error("no solid collider on " + path);
  }
};
