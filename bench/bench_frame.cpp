// The windowed frame at 1280 x 720 with the first level's whole city about the car, and where
// its time goes: the 3D view, the UI over it, and handing the frame to the display. Each part
// waits for the GPU (glFinish), so "Time" is what the part costs a frame, "CPU" the processor
// time of every thread of the process (Mesa's rasteriser threads too) and "gameThread" the
// share of the thread that draws. The view and the frame are measured without multisampling
// (/0) and with 4 samples a pixel (/4). On a busy machine, pin it to cores and give the
// rasteriser as many threads:
//
//   LP_NUM_THREADS=4 taskset -c 2-6 xvfb-run -a -s "-screen 0 1280x720x24" bench_frame
#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include "desktop/ImGuiLayer.h"
#include "desktop/SceneRenderer.h"
#include "desktop/ServiceScreens.h"
#include "desktop/TextureCache.h"
#include "desktop/WidgetPainter.h"
#include "desktop/Window.h"
#include "game/Game.h"
#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"
#include "platform/script/ScriptDriver.h"

namespace {
struct Screen {
  std::unique_ptr<Window> window;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<SceneRenderer> plain, smooth;  // without multisampling, and with 4 samples
  std::unique_ptr<ImGuiLayer> imgui;
  std::unique_ptr<WidgetPainter> widgets;
  int width = 0, height = 0;
  std::string whyNot;
};

// The window and the level, made once for every benchmark; nullptr without a display.
Screen* Level() {
  static Screen* screen = [] {
    auto* s = new Screen;
    s->window = Window::Open("City Drive frame benchmark", GraphicsApi::DesktopGL, &s->whyNot);
    if (!s->window) return s;
    char folder[] = "/tmp/citydrive-bench-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("cannot make a user data folder");
    GameOptions options;
    options.dataDir = Game::DefaultDataDir(nullptr);
    options.userDataDir = folder;
    options.headless = false;
    options.run = RunKind::Script;
    Game::Boot(options);
    ScriptDriver driver({[] { Game::Start(); }, [] { Game::Restart(); }});
    std::ostringstream out;
    if (driver.Run(std::filesystem::path(BENCH_DIR) / "level.scn", out) != 0)
      throw std::runtime_error("the level does not set up: " + out.str());
    s->textures = std::make_unique<TextureCache>();
    s->plain = std::make_unique<SceneRenderer>(*s->textures, s->window->shaderPrefix(), 0);
    s->smooth = std::make_unique<SceneRenderer>(*s->textures, s->window->shaderPrefix(), 4);
    s->imgui = std::make_unique<ImGuiLayer>(*s->window);
    s->widgets = std::make_unique<WidgetPainter>(*s->textures, s->imgui->widgetFont());
    s->window->PixelSize(&s->width, &s->height);
    return s;
  }();
  return screen;
}

Screen* Ready(benchmark::State& state) {
  Screen* s = Level();
  if (!s->window) state.SkipWithError(("no window: " + s->whyNot).c_str());
  return s->window ? s : nullptr;
}

// Processor seconds this thread has spent.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The drawing thread's milliseconds a frame, as a counter beside the process's "CPU".
void GameThread(benchmark::State& state, double since) {
  state.counters["gameThread"] =
      benchmark::Counter((ThreadSeconds() - since) * 1e3 / double(state.iterations()));
}

// The benchmark's argument is the samples a pixel: 0 or 4.
SceneRenderer& View(Screen& s, const benchmark::State& state) {
  return state.range(0) ? *s.smooth : *s.plain;
}

void Scene(Screen& s, SceneRenderer& view) {
  glViewport(0, 0, s.width, s.height);
  view.Draw(s.width, s.height);
}

void Widgets(Screen& s) {
  s.imgui->BeginFrame();
  s.widgets->Paint(float(s.width), float(s.height));
  ServiceScreens::Draw(float(s.width), float(s.height));
  s.imgui->EndFrame();
}

void BM_SceneView(benchmark::State& state) {
  Screen* s = Ready(state);
  if (!s) return;
  SceneRenderer& view = View(*s, state);
  double since = ThreadSeconds();
  for (auto _ : state) {
    Scene(*s, view);
    glFinish();
  }
  GameThread(state, since);
  state.counters["shapes"] = double(view.shapes());
  state.counters["drawn"] = double(view.drawn());
  state.counters["samples"] = double(view.samples());
}
BENCHMARK(BM_SceneView)
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_Widgets(benchmark::State& state) {
  Screen* s = Ready(state);
  if (!s) return;
  double since = ThreadSeconds();
  for (auto _ : state) {
    Widgets(*s);
    glFinish();
  }
  GameThread(state, since);
}
BENCHMARK(BM_Widgets)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The whole windowed frame as the player gets it, game update aside.
void BM_Frame(benchmark::State& state) {
  Screen* s = Ready(state);
  if (!s) return;
  SceneRenderer& view = View(*s, state);
  double since = ThreadSeconds();
  for (auto _ : state) {
    Scene(*s, view);
    Widgets(*s);
    s->window->Present();
    glFinish();
  }
  GameThread(state, since);
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame)
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The whole frame while the player drives: the game advances a frame at 60 fps before each is
// drawn, the throttle held, so the car, the camera and the traffic move and their shadows are
// drawn again. Last, as it moves the car on.
void BM_DrivingFrame(benchmark::State& state) {
  Screen* s = Ready(state);
  if (!s) return;
  SceneRenderer& view = *s->plain;
  Input::SetKey(KeyCode::UpArrow, true);
  double since = ThreadSeconds();
  for (auto _ : state) {
    Runtime::Get().Frame(1.0 / 60);
    Scene(*s, view);
    Widgets(*s);
    s->window->Present();
    glFinish();
  }
  GameThread(state, since);
  Input::SetKey(KeyCode::UpArrow, false);
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// One frame of the game itself at 60 fps, nothing drawn.
void BM_GameFrame(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) Runtime::Get().Frame(1.0 / 60);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrivingFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}  // namespace
