// The game program: windowed play, headless runs, scripted runs and the data check.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "desktop/DesktopFrontEnd.h"
#include "game/DataCheck.h"
#include "game/Game.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/script/ScriptDriver.h"
#include "platform/system/Application.h"

namespace {
volatile std::sig_atomic_t interrupted = 0;

int Usage() {
  std::cerr << "usage: game [--headless] [--script FILE] [--data DIR] [--data-dir DIR] "
               "[--frames N] [--check] [--verbose]\n";
  return 2;
}

std::filesystem::path DefaultUserDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base = xdg && *xdg ? xdg
                               : home      ? std::filesystem::path(home) / ".local/share"
                                           : ".";
  return base / "citydrive";
}

std::filesystem::path FreshUserDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "citydrive-run-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a user data folder");
  return pattern;
}

// Real-time frames until the game quits, the player closes the window or the user
// interrupts; a bounded count if asked.
int RunRealTime(long frames, DesktopFrontEnd* window) {
  using Clock = std::chrono::steady_clock;
  // A stall (a dragged window, a debugger) must not owe the game hundreds of fixed steps.
  constexpr double kLongestFrame = 0.25;
  std::signal(SIGINT, [](int) { interrupted = 1; });
  std::signal(SIGTERM, [](int) { interrupted = 1; });
  Game::Start();
  auto last = Clock::now();
  for (long i = 0; (frames < 0 || i < frames) && !interrupted && !Application::quitRequested();
       ++i) {
    std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
    if (window && !window->PumpEvents()) break;
    auto now = Clock::now();
    Runtime::Get().Frame(
        std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame));
    last = now;
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  bool headless = false, check = false, verbose = false;
  std::filesystem::path script, dataDir, userDataDir;
  long frames = -1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--headless")
        headless = true;
      else if (a == "--script")
        script = next();
      else if (a == "--data")
        dataDir = next();
      else if (a == "--data-dir")
        userDataDir = next();
      else if (a == "--frames")
        frames = std::stol(next());
      else if (a == "--check")
        check = true;
      else if (a == "--verbose")
        verbose = true;
      else
        return Usage();
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      return Usage();
    }
  }
  Debug::SetEcho(verbose || (script.empty() && !check));
  std::unique_ptr<DesktopFrontEnd> window;
  if (!headless && !check) {
    std::string whyNot;
    window = DesktopFrontEnd::Open(!script.empty(), &whyNot);
    if (!window) std::cerr << "No display available (" << whyNot << "): running headless.\n";
  }
  headless = !window;

  bool scratch = userDataDir.empty() && (!script.empty() || check);
  try {
    GameOptions options;
    options.dataDir = dataDir.empty() ? Game::DefaultDataDir(argv[0]) : dataDir;
    options.userDataDir = !userDataDir.empty() ? userDataDir
                          : scratch            ? FreshUserDataDir()
                                               : DefaultUserDataDir();
    options.headless = headless;
    options.run = script.empty() ? RunKind::Play : RunKind::Script;
    Game::Boot(options);

    int status = 0;
    if (check) {
      status = DataCheck::Run(std::cout) == 0 ? 0 : 1;
    } else if (!script.empty()) {
      ScriptDriver driver({[] { Game::Start(); }, [] { Game::Restart(); }});
      status = driver.Run(script, std::cout);
    } else {
      status = RunRealTime(frames, window.get());
    }
    if (scratch) std::filesystem::remove_all(options.userDataDir);
    return status;
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}
