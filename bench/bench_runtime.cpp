// Frame cost of the runtime: Update dispatch and scene file loading.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "game/Game.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"

namespace {
class Spinner : public Behaviour {
public:
  float angle = 0;
  float speed = 1;
  static void Describe(TypeBuilder<Spinner>& t) {
    t.Field<&Spinner::angle>("angle").Field<&Spinner::speed>("speed");
  }

protected:
  void Update() override { angle += speed * Time::deltaTime; }
};

// The comparison the runtime must beat: virtual calls over objects scattered on the heap.
struct Plain {
  virtual ~Plain() = default;
  virtual void Update(float dt) = 0;
};
struct PlainSpinner : Plain {
  float angle = 0, speed = 1;
  void Update(float dt) override { angle += speed * dt; }
};

std::filesystem::path TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  return pattern;
}

// The game booted as a test program boots it, on the shipped data.
void Setup() {
  static bool done = [] {
    GameOptions options;
    options.dataDir = Game::DefaultDataDir(nullptr);
    options.userDataDir = TempDir();
    Game::Boot(options);
    Runtime::Get().types().Add<Spinner>();
    return true;
  }();
  (void)done;
  Runtime::Get().UnloadAll();
}

constexpr int kCount = 10000;

// Scatter allocations so objects do not sit in creation order.
std::vector<std::unique_ptr<char[]>> Scatter(int n) {
  std::mt19937 rng(7);
  std::vector<std::unique_ptr<char[]>> junk;
  for (int i = 0; i < n; ++i) junk.emplace_back(new char[64 + rng() % 4096]);
  return junk;
}
}  // namespace

static void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Plain>> objects;
  std::vector<std::unique_ptr<char[]>> junk;
  std::mt19937 rng(7);
  for (int i = 0; i < kCount; ++i) {
    junk.emplace_back(new char[64 + rng() % 4096]);
    objects.emplace_back(new PlainSpinner);
  }
  std::shuffle(objects.begin(), objects.end(), rng);
  for (auto _ : state) {
    for (auto& o : objects) o->Update(0.016f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop);

static void BM_UpdateDispatch(benchmark::State& state) {
  Setup();
  auto junk = Scatter(kCount);
  for (int i = 0; i < kCount; ++i) {
    GameObject* o = GameObject::Create("S" + std::to_string(i));
    o->AddComponent<Spinner>();
    o->AddComponent<Text>();  // a component with no Update: never visited
  }
  Runtime::Get().Frame(1.0 / 60);
  for (auto _ : state) Runtime::Get().Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * kCount);
  Runtime::Get().UnloadAll();
}
BENCHMARK(BM_UpdateDispatch);

namespace {
// 500 blocks of 9 items, each item with a text and a box collider: 5,000 objects.
std::string BigSceneText() {
  std::ostringstream out;
  out << "{ \"objects\": [\n";
  for (int i = 0; i < 500; ++i) {
    out << (i ? ",\n" : "") << "{ \"name\": \"Block" << i << "\", \"position\": [" << i
        << ", 0, 0], \"children\": [";
    for (int j = 0; j < 9; ++j)
      out << (j ? "," : "") << "{ \"name\": \"Item" << j << "\", \"rotation\": [0, " << j * 10
          << ", 0], \"components\": [ { \"type\": \"Text\", \"text\": \"label " << j
          << "\" }, { \"type\": \"BoxCollider\", \"isTrigger\": " << (j % 2 ? "true" : "false")
          << " } ] }";
    out << "] }";
  }
  out << "\n] }\n";
  return out.str();
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The floor a scene load is measured against: the parser alone turning the text into its
// own document tree.
void ParseFloor(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, true, true));
}
}  // namespace

static void BM_SceneLoad5000(benchmark::State& state) {
  Setup();
  auto dir = TempDir();
  auto file = dir / "big.json";
  std::ofstream(file) << BigSceneText();
  for (auto _ : state) {
    auto errors = Runtime::Get().LoadSceneFile(file, "big");
    if (!errors.empty()) state.SkipWithError(errors.front().ToString().c_str());
  }
  Runtime::Get().UnloadAll();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SceneLoad5000)->Unit(benchmark::kMillisecond);

static void BM_SceneParse5000(benchmark::State& state) {
  ParseFloor(state, BigSceneText());
}
BENCHMARK(BM_SceneParse5000)->Unit(benchmark::kMillisecond);

// The same text read into our own values, as a load reads it.
static void BM_SceneRead5000(benchmark::State& state) {
  const std::string text = BigSceneText();
  for (auto _ : state) benchmark::DoNotOptimize(Value::Parse(text));
}
BENCHMARK(BM_SceneRead5000)->Unit(benchmark::kMillisecond);

// The shipped gameplay scene: the city, the vehicles, the HUD, every prefab instance.
static void BM_GameplaySceneLoad(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    auto errors = Runtime::Get().LoadScene("GamePlayMain");
    if (!errors.empty()) state.SkipWithError(errors.front().ToString().c_str());
  }
  Runtime::Get().UnloadAll();
}
BENCHMARK(BM_GameplaySceneLoad)->Unit(benchmark::kMillisecond);

static void BM_GameplaySceneParse(benchmark::State& state) {
  Setup();
  ParseFloor(state, ReadText(Runtime::Get().SceneFile("GamePlayMain")));
}
BENCHMARK(BM_GameplaySceneParse)->Unit(benchmark::kMillisecond);
