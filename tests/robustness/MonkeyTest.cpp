// A monkey: random presses, keys, pointer moves, fingers, pauses, advertisements, restarts and
// scene changes, until it has been in every shipped scene. Whatever it does, the game logs no
// error, the coins never go below zero and the store opens again. MONKEY_SEED=N plays seed N
// (1 by default); a failure names its seed and its last events.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "game/Game.h"
#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Pressable.h"
#include "platform/runtime/Transform.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/RectLayout.h"
#include "support/SceneTest.h"

namespace {
constexpr int kEvents = 600;
constexpr size_t kJournalLength = 12;  // events a failure prints

unsigned Seed() {
  const char* seed = std::getenv("MONKEY_SEED");
  return seed ? unsigned(std::strtoul(seed, nullptr, 10)) : 1;
}

std::set<std::string> AllScenes() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Game::options().dataDir / "scenes"))
    names.insert(entry.path().stem().string());
  return names;
}

void Walk(GameObject* o, std::vector<std::pair<GameObject*, Pressable*>>& controls) {
  if (!o->activeInHierarchy()) return;
  for (Component* c : o->components())
    if (auto* control = dynamic_cast<Pressable*>(c)) controls.emplace_back(o, control);
  for (Transform* child : o->transform()->children()) Walk(child->gameObject(), controls);
}

class Monkey {
public:
  Monkey(unsigned seed, std::set<std::string> scenes)
      : random_(seed), all_(scenes), unseen_(std::move(scenes)) {}

  // The scene on screen now. Once the game has come through its start to the main menu, the
  // persistent objects every screen needs are there and any scene may be loaded by name.
  void Saw(const std::string& scene) {
    unseen_.erase(scene);
    if (scene == "MainMenu") started_ = true;
  }

  // One random event; returns what it did.
  std::string Act() {
    // Every advertisement fills, so the game's own "not ready" errors stay out of the way.
    for (AdSlot slot : {AdSlot::Interstitial, AdSlot::Rewarded, AdSlot::AppOpen, AdSlot::Loading})
      LocalAdNetwork::Get().SetReady(slot, true);
    // An advertisement covers the screen: a player can only close it or watch it.
    if (LocalAdNetwork::Get().showing()) return AnAdvertisement();
    std::uniform_int_distribution<int> kind(0, 99);
    int k = kind(random_);
    if (k < 35) return PressAControl();
    if (k < 60) return Key();
    if (k < 72) return Pointer();
    if (k < 80) return Finger();
    if (k < 85) return PauseAndResume();
    if (k < 87) return StartAgain();
    if (k < 92) return AnAdvertisement();
    if (k < 96 && started_) return LoadAScene();
    return Wait();
  }

  int FramesAfter() { return std::uniform_int_distribution<int>(1, 6)(random_); }

  void ReleaseEverything() {
    for (int k = 1; k < int(KeyCode::Count); ++k) Input::SetKey(KeyCode(k), false);
    for (int finger : std::exchange(down_, {})) Input::SetTouch(finger, TouchPhase::Ended, {});
  }

private:
  // Controls pressed least so far come first, so that the run finds its way into every screen.
  std::string PressAControl() {
    std::vector<std::pair<GameObject*, Pressable*>> controls;
    for (GameObject* root : std::vector(Runtime::Get().roots())) Walk(root, controls);
    if (controls.empty()) return Wait();
    int fewest = INT_MAX;
    for (const auto& [object, control] : controls)
      fewest = std::min(fewest, presses_[object->Path()]);
    std::erase_if(controls, [&](const auto& c) { return presses_[c.first->Path()] > fewest; });
    auto [object, control] = controls[Pick(controls.size())];
    std::string path = object->Path();
    ++presses_[path];
    return "press " + path + (control->Press() ? "" : " (refused)");
  }
  std::string Key() {
    auto key = KeyCode(1 + Pick(size_t(KeyCode::Count) - 1));
    bool down = Pick(2) == 0;
    Input::SetKey(key, down);
    return std::string("key ") + (down ? "down " : "up ") + std::string(Input::Name(key));
  }
  Vector2 Somewhere() {
    return {float(Pick(size_t(RectLayout::kScreenSize.x))),
            float(Pick(size_t(RectLayout::kScreenSize.y)))};
  }
  std::string Pointer() {
    const Vector2 at = Somewhere();
    Input::SetPointer(at);
    return "pointer " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y));
  }
  // One of three fingers touches down, moves or lifts.
  std::string Finger() {
    const int finger = int(Pick(3));
    const bool down = std::find(down_.begin(), down_.end(), finger) != down_.end();
    const TouchPhase phase = !down          ? TouchPhase::Began
                             : Pick(3) == 0 ? TouchPhase::Ended
                                            : TouchPhase::Moved;
    const Vector2 at = Somewhere();
    Input::SetTouch(finger, phase, at);
    if (phase == TouchPhase::Began) down_.push_back(finger);
    if (phase == TouchPhase::Ended) std::erase(down_, finger);
    const char* what = phase == TouchPhase::Began   ? "down"
                       : phase == TouchPhase::Ended ? "up"
                                                    : "move";
    return std::string("touch ") + what + " " + std::to_string(finger) + " " +
           std::to_string(int(at.x)) + " " + std::to_string(int(at.y));
  }
  std::string PauseAndResume() {
    Runtime::Get().ApplicationPause(true);
    Runtime::Get().Frame(1.0 / 60);
    Runtime::Get().ApplicationPause(false);
    return "app pause, resume";
  }
  // The player closes the advertisement on screen, or watches a rewarded one to its end.
  std::string AnAdvertisement() {
    LocalAdNetwork& ads = LocalAdNetwork::Get();
    if (Pick(2) == 0 && ads.Reward()) return "ad watched to its reward";
    return ads.Close() ? "ad closed" : "no ad to close";
  }
  // The player quits and starts the game again.
  std::string StartAgain() {
    Game::Restart();
    down_.clear();
    started_ = false;
    Game::Start();
    return "start again";
  }
  // A scene not seen yet, as the game's own screens load them; any scene once all are seen.
  std::string LoadAScene() {
    std::vector<std::string> scenes(unseen_.begin(), unseen_.end());
    if (scenes.empty()) scenes.assign(all_.begin(), all_.end());
    const std::string& name = scenes[Pick(scenes.size())];
    Runtime::Get().RequestSceneLoad(name, false);
    return "load " + name;
  }
  std::string Wait() {
    int frames = 30 + int(Pick(90));
    for (int i = 0; i < frames; ++i) Runtime::Get().Frame(1.0 / 60);
    return "frames " + std::to_string(frames);
  }
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

  std::mt19937 random_;
  std::vector<int> down_;  // fingers on the screen
  std::map<std::string, int> presses_;
  const std::set<std::string> all_;
  std::set<std::string> unseen_;
  bool started_ = false;
};

class MonkeyTest : public SceneTestBase {
protected:
  // The first broken rule, or nothing.
  std::optional<std::string> Broken() {
    for (const LogLine& line : Debug::Lines())
      if (line.level == LogLevel::Error) return "an error line: " + line.text;
    int coins = KeyValueStore::Instance().GetInt("Coin");
    if (coins < 0) return "coins below zero: " + std::to_string(coins);
    return std::nullopt;
  }
};

TEST_F(MonkeyTest, NoInputBreaksTheGame) {
  const unsigned seed = Seed();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (MONKEY_SEED=" + std::to_string(seed) +
               " runs it again)");
  const std::set<std::string> scenes = AllScenes();
  Monkey monkey(seed, scenes);
  std::deque<std::string> journal;
  std::set<std::string> visited;
  Game::Start();
  for (int event = 0; event < kEvents; ++event) {
    journal.push_back(monkey.Act());
    for (int frames = monkey.FramesAfter(); frames > 0; --frames) {
      Frames(1);
      visited.insert(Runtime::Get().activeSceneName());
      monkey.Saw(Runtime::Get().activeSceneName());
    }
    if (journal.size() > kJournalLength) journal.pop_front();
    if (auto broken = Broken()) {
      std::string last;
      for (const auto& e : journal) last += "\n  " + e;
      FAIL() << *broken << " in " << Runtime::Get().activeSceneName() << "\nafter:" << last;
    }
  }
  monkey.ReleaseEverything();
  Game::Restart();
  EXPECT_TRUE(KeyValueStore::Instance().IsOpen());
  EXPECT_GE(KeyValueStore::Instance().GetInt("Coin"), 0);
  EXPECT_EQ(Broken(), std::nullopt);
  EXPECT_EQ(visited, scenes);
}
}  // namespace
