// The game program: windowed play, headless runs, scripted runs and the data check.
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/GameWindow.h"
#include "game/DataCheck.h"
#include "game/Game.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/script/ScriptDriver.h"
#include "platform/system/Application.h"
#include "platform/ui/RectLayout.h"

namespace {
// Turns the command line into Options, opens a window if it may and can, boots the game and hands
// over to the data check, a script or the real-time loop. A table of options feeds both the parser
// and the help text. Failing to get a window is no error: the run goes on headless. The exit
// status is 2 for a bad command line and 1 for an exception during the run; otherwise the chosen
// mode decides it. This flag is set by the signal handlers and read by the real-time loop, so its
// type must be one a handler may write.
volatile std::sig_atomic_t interrupted = 0;

struct Options {
  bool headless = false, check = false, verbose = false, help = false, gles = false;
  // Kept apart from 0, with which --msaa asks for no smoothing at all.
  int samples = -1;  // as suits the graphics
  SafeInsets safeArea;
  std::optional<std::filesystem::path> script;
  std::filesystem::path dataDir, userDataDir;
  // Negative means no limit. Only RunRealTime reads it; scripts and the data check run to their
  // own end.
  long frames = -1;  // until the game quits
};

// A type of its own lets main tell a mistyped command line, status 2, from a failure while
// running, status 1.
class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The whole text must be digits: "12x" parses as 12 but stops short of the end, and is refused. So
// are an empty text and "-1", which keeps the negative defaults in Options out of the user's
// reach.
long WholeNumber(const std::string& option, const std::string& text) {
  long n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error == std::errc::result_out_of_range)
    throw UsageError(option + " " + text + " is too large");
  if (error != std::errc() || end != text.data() + text.size() || n < 0)
    throw UsageError(option + " needs a whole number of 0 or more, not '" + text + "'");
  return n;
}

// "LEFT,TOP,RIGHT,BOTTOM", each a whole number of window pixels.
SafeInsets Margins(const std::string& option, const std::string& text) {
  float m[4];
  size_t start = 0;
  // The first three numbers end at a comma and the fourth at the end of the text, where a further
  // comma is refused. For "10,20,30,40" the pieces start at 0, 3, 6 and 9. An empty piece, as in
  // "1,,2,3", is refused by WholeNumber.
  for (int i = 0; i < 4; ++i) {
    size_t comma = i < 3 ? text.find(',', start) : text.size();
    if (comma == std::string::npos || (i == 3 && text.find(',', start) != std::string::npos))
      throw UsageError(option + " needs four margins LEFT,TOP,RIGHT,BOTTOM, not '" + text + "'");
    m[i] = float(WholeNumber(option, text.substr(start, comma - start)));
    start = comma + 1;
  }
  return {m[0], m[1], m[2], m[3]};
}

// One command-line option: Parse matches the name and calls apply, PrintHelp prints the rest. For
// a switch, apply gets an empty text.
struct Option {
  const char* name;
  const char* value;  // nullptr for a switch
  const char* help;
  std::function<void(Options&, const std::string&)> apply;
};

// Built on the first call and shared from then on. Parse takes begin and end from separate calls,
// so this must return a reference to the one list, not a copy.
const std::vector<Option>& AllOptions() {
  static const std::vector<Option> all = {
      {"--headless", nullptr,
       "run without a window, GPU or sound device, as fast as the machine goes",
       [](Options& o, const std::string&) { o.headless = true; }},
      {"--script", "FILE",
       "run the scenario FILE, print each failure and 'N passed, M failed'; exit 0 only\n"
       "        when nothing failed",
       [](Options& o, const std::string& v) { o.script = v; }},
      {"--data", "DIR",
       "the game's data folder (scenes, prefabs, settings); by default the one beside the\n"
       "        program",
       [](Options& o, const std::string& v) { o.dataDir = v; }},
      {"--data-dir", "DIR",
       "the user data folder (progress, the services' files); by default\n"
       "        $XDG_DATA_HOME/citydrive, a fresh empty one for --script and --check",
       [](Options& o, const std::string& v) { o.userDataDir = v; }},
      {"--frames", "N", "stop after N frames (a whole number, 0 or more)",
       [](Options& o, const std::string& v) { o.frames = WholeNumber("--frames", v); }},
      {"--check", nullptr,
       "load every scene and prefab and print each problem; exit non-zero on any",
       [](Options& o, const std::string&) { o.check = true; }},
      {"--verbose", nullptr, "echo the game's log to stderr",
       [](Options& o, const std::string&) { o.verbose = true; }},
      {"--gles", nullptr, "draw the window with OpenGL ES 3.0, as on a phone, not desktop OpenGL",
       [](Options& o, const std::string&) { o.gles = true; }},
      {"--msaa", "N",
       "samples a pixel for smooth edges in the 3D view, up to what the graphics offer\n"
       "        (by default 4 on a GPU, none on a software renderer, where they cost three\n"
       "        times the frame; 0 draws without)",
       [](Options& o, const std::string& v) {
         long n = WholeNumber("--msaa", v);
         // Checked while still a long, so that a huge number cannot be cut down to a small int and
         // pass.
         if (n > 16) throw UsageError("--msaa takes 0 to 16 samples, not " + v);
         o.samples = int(n);
       }},
      {"--safe-area", "L,T,R,B",
       "window pixels along the left, top, right and bottom edges that controls keep clear\n"
       "        of, as a phone's notch or rounded corners ask (none by default)",
       [](Options& o, const std::string& v) { o.safeArea = Margins("--safe-area", v); }},
      {"--help", nullptr, "print this help and exit",
       [](Options& o, const std::string&) { o.help = true; }},
  };
  return all;
}

void PrintHelp(std::ostream& out) {
  out << "usage: game [OPTION]...\n"
         "Plays City Drive in a window; without a display it runs headless.\n\n";
  for (const Option& o : AllOptions()) {
    std::string left = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
    out << "  " << left << "\n        " << o.help << "\n";
  }
}

// Names must match exactly and a value is the next argument, so "--frames=5" is unknown while
// "--frames 5" works. The value is taken as it stands, even if it looks like an option. When an
// option is repeated, the last value wins.
Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto it = std::find_if(AllOptions().begin(), AllOptions().end(),
                           [&](const Option& o) { return arg == o.name; });
    if (it == AllOptions().end()) throw UsageError("unknown option '" + arg + "'");
    std::string value;
    if (it->value) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0')
        throw UsageError(arg + " needs a value: " + arg + " " + it->value);
      // Steps over the value, so the loop goes on with the argument after it.
      value = argv[++i];
    }
    it->apply(options, value);
  }
  return options;
}

// With XDG_DATA_HOME unset or empty, a HOME of /home/user gives /home/user/.local/share/citydrive;
// without HOME either, the folder lies in the working directory.
std::filesystem::path DefaultUserDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base = xdg && *xdg ? xdg
                               : home      ? std::filesystem::path(home) / ".local/share"
                                           : ".";
  return base / "citydrive";
}

// A fresh user data folder for a scripted run or the data check, removed when the run ends
// however it ends. The run's outcome is its status: a folder that will not go earns a word.
class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "citydrive-run-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in pattern, so pattern holds the real path
    // afterwards. If it fails, the throw leaves no object, and no destructor runs.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a user data folder");
    path_ = pattern;
  }
  // A copy would delete the folder while the other still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code error;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, error);
    if (error) std::cerr << "warning: cannot remove " << path_ << ": " << error.message() << "\n";
  }
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

// Real-time frames until the game quits, the player closes the window or the user
// interrupts; a bounded count if asked.
int RunRealTime(long frames, GameWindow* window) {
  using Clock = std::chrono::steady_clock;
  // A stall (a dragged window, a debugger) must not owe the game hundreds of fixed steps.
  constexpr double kLongestFrame = 0.25;
  // The handlers only raise the flag. The loop sees it before its next frame and returns, so main
  // still shuts the game down in order.
  std::signal(SIGINT, [](int) { interrupted = 1; });
  std::signal(SIGTERM, [](int) { interrupted = 1; });
  Game::Start();
  // Taken after Start, so the time spent starting does not count towards the first frame.
  auto last = Clock::now();
  for (long i = 0; (frames < 0 || i < frames) && !interrupted && !Application::quitRequested();
       ++i) {
    // Aims at about 60 frames a second. A frame that took 5 ms sleeps for the remaining 11.7 ms or
    // so; one that took longer than 16.667 ms does not sleep, and the lost time is not made up by
    // faster frames.
    std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
    if (window && !window->PumpEvents()) break;
    auto now = Clock::now();
    Runtime::Get().Frame(
        std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame));
    // The true time, not the capped one: after a 3 s stall the game gets 0.25 s and the other 2.75
    // s are dropped.
    last = now;
  }
  return 0;
}

// An empty variable counts as unset. Asking here first means that without a display the window
// module is not even loaded.
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// The window module beside the program; it stays loaded for the rest of the process.
std::unique_ptr<GameWindow> OpenWindow(const WindowOptions& options, std::string* whyNot) {
  // The error_code form keeps a failed lookup from throwing here, outside main's try block. The
  // link leads to the program itself, whatever the working directory.
  std::error_code error;
  const auto module =
      std::filesystem::canonical("/proc/self/exe", error).parent_path() / "game-window.so";
  // RTLD_NOW resolves the module's functions at once, so one that is missing shows up here as a
  // reason to run headless, not in the middle of play.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    *whyNot = dlerror();
    return nullptr;
  }
  // Found by its plain name, which works because the module declares the function extern "C".
  auto open = reinterpret_cast<OpenGameWindowFunction>(dlsym(handle, "OpenGameWindow"));
  if (!open) {
    *whyNot = module.string() + " has no window in it";
    return nullptr;
  }
  return std::unique_ptr<GameWindow>(open(options, whyNot));
}
}  // namespace

int main(int argc, char** argv) {
  Options o;
  try {
    o = Parse(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "game: " << e.what() << " (game --help lists the options)\n";
    return 2;
  }
  if (o.help) {
    PrintHelp(std::cout);
    return 0;
  }
  // Plain play echoes the log anyway, so --verbose makes a difference only to --script and
  // --check.
  Debug::SetEcho(o.verbose || (!o.script && !o.check));
  RectLayout::KeepClear(o.safeArea);
  std::unique_ptr<GameWindow> window;
  // The data check never opens a window; a script does unless --headless is given.
  if (!o.headless && !o.check) {
    std::string whyNot;
    if (!HasDisplay())
      std::cerr << "No display: DISPLAY is not set, so there is no screen to open a window on";
    else if (!(window = OpenWindow({o.script.has_value(), o.gles, o.samples}, &whyNot)))
      std::cerr << "Cannot open a window with " << (o.gles ? "OpenGL ES 3.0" : "OpenGL 3.3") << " ("
                << whyNot << ")";
    // Ends the sentence that either message above began, which is why they print no line break.
    if (!window) std::cerr << ": running headless.\n";
  }

  // Declared outside the try block so that the folder outlives Game::Shutdown and goes when main
  // returns.
  std::optional<ScratchFolder> scratch;
  int status = 1;
  try {
    // Inside the try block, so failing to make the folder is reported like other errors. A folder
    // named with --data-dir is used as it is and not removed.
    if (o.userDataDir.empty() && (o.script || o.check)) scratch.emplace();
    GameOptions options;
    options.dataDir = o.dataDir.empty() ? Game::DefaultDataDir(argv[0]) : o.dataDir;
    std::filesystem::path platformDir = window ? window->UserDataDir() : "";
    // First match wins: the user's choice, the scratch folder, the window's suggestion, then the
    // default. The scratch folder must precede the window's, or a script run in a window would use
    // the player's own progress.
    options.userDataDir = !o.userDataDir.empty() ? o.userDataDir
                          : scratch              ? scratch->path()
                          : !platformDir.empty() ? platformDir
                                                 : DefaultUserDataDir();
    // Follows from the window actually held, so a window that failed to open also boots the game
    // headless.
    options.headless = !window;
    options.run = o.script ? RunKind::Script : RunKind::Play;
    Game::Boot(options);

    if (o.check) {
      // Any other result becomes 1: a process status keeps only its low 8 bits, so 256 passed on
      // directly would read as success.
      status = DataCheck::Run(std::cout) == 0 ? 0 : 1;
    } else if (o.script) {
      // The driver is handed the means to start and restart the game, so Start is not called here
      // as RunRealTime does.
      ScriptDriver driver({[] { Game::Start(); }, [] { Game::Restart(); }});
      status = driver.Run(*o.script, std::cout);
    } else {
      // The pointer is null when headless, and the loop then skips the window's events.
      status = RunRealTime(o.frames, window.get());
    }
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    status = 1;
  }
  // Nothing writes into the user data folder once this returns; then the scratch one goes.
  window.reset();
  // Reached after an exception too, since the handler above only records the status.
  Game::Shutdown();
  return status;
}
