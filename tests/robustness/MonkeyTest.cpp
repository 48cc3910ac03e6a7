// A monkey: random presses, keys, pointer moves, pauses and scene changes across every shipped
// scene. Whatever it does, the game logs no error, the coins never go below zero and the store
// opens again. MONKEY_SEED=N replays one run; a failure names its seed and its last events.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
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

// The default run's seed reaches every scene in its bounded number of events.
constexpr unsigned kDefaultSeed = 5;

unsigned Seed() {
  const char* seed = std::getenv("MONKEY_SEED");
  return seed ? unsigned(std::strtoul(seed, nullptr, 10)) : kDefaultSeed;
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
  explicit Monkey(unsigned seed) : random_(seed) {}

  // One random event; returns what it did.
  std::string Act() {
    // Every advertisement fills, so the game's own "not ready" errors stay out of the way.
    for (AdSlot slot : {AdSlot::Interstitial, AdSlot::Rewarded, AdSlot::AppOpen, AdSlot::Loading})
      LocalAdNetwork::Get().SetReady(slot, true);
    std::uniform_int_distribution<int> kind(0, 99);
    int k = kind(random_);
    if (k < 35) return PressAControl();
    if (k < 60) return Key();
    if (k < 80) return Pointer();
    if (k < 85) return PauseAndResume();
    if (k < 87) return StartAgain();
    if (k < 92) return AnAdvertisement();
    return Wait();
  }

  int FramesAfter() { return std::uniform_int_distribution<int>(1, 6)(random_); }

  void ReleaseEverything() {
    for (int k = 1; k < int(KeyCode::Count); ++k) Input::SetKey(KeyCode(k), false);
  }

private:
  std::string PressAControl() {
    std::vector<std::pair<GameObject*, Pressable*>> controls;
    for (GameObject* root : std::vector(Runtime::Get().roots())) Walk(root, controls);
    if (controls.empty()) return Wait();
    auto [object, control] = controls[Pick(controls.size())];
    std::string path = object->Path();
    return "press " + path + (control->Press() ? "" : " (refused)");
  }
  std::string Key() {
    auto key = KeyCode(1 + Pick(size_t(KeyCode::Count) - 1));
    bool down = Pick(2) == 0;
    Input::SetKey(key, down);
    return std::string("key ") + (down ? "down " : "up ") + std::string(Input::Name(key));
  }
  std::string Pointer() {
    Vector2 at{float(Pick(size_t(RectLayout::kScreenSize.x))),
               float(Pick(size_t(RectLayout::kScreenSize.y)))};
    Input::SetPointer(at);
    return "pointer " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y));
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
    Game::Start();
    return "start again";
  }
  std::string Wait() {
    int frames = 30 + int(Pick(90));
    for (int i = 0; i < frames; ++i) Runtime::Get().Frame(1.0 / 60);
    return "frames " + std::to_string(frames);
  }
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

  std::mt19937 random_;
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
  Monkey monkey(seed);
  std::deque<std::string> journal;
  std::set<std::string> visited;
  Game::Start();
  for (int event = 0; event < kEvents; ++event) {
    journal.push_back(monkey.Act());
    Frames(monkey.FramesAfter());
    visited.insert(Runtime::Get().activeSceneName());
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
  if (seed == kDefaultSeed) {
    EXPECT_EQ(visited, AllScenes());
  }
}
}  // namespace
