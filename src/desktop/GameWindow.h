// GameWindow.h — the window front end as the game program sees it. The window's code is a
// module of its own (game-window.so beside the program), opened only for windowed runs, so a
// headless run never loads SDL, OpenGL, X or the sound libraries.
#pragma once
#include <filesystem>
#include <string>

class GameWindow {
public:
  virtual ~GameWindow() = default;
  // Real play, before each frame: hands the window's events to the game. False once the
  // player has closed the window.
  virtual bool PumpEvents() = 0;
  // Where the platform keeps this app's own files (SDL's preference path: on a desktop
  // $XDG_DATA_HOME/citydrive, on a phone the app's private storage); empty if it has none.
  virtual std::filesystem::path UserDataDir() const = 0;
};

// How the window draws.
struct WindowOptions {
  bool scripted = false;  // the script is the only input
  bool gles = false;      // OpenGL ES 3.0, else desktop OpenGL 3.3
  int samples = -1;       // a pixel's for the 3D view's edges; 0 or 1 draws without, below 0
                          // as many as suit the graphics (MultisampleTarget.h)
};

// The module's entry point: an open window, or nullptr with the reason in `whyNot`.
extern "C" GameWindow* OpenGameWindow(const WindowOptions& options, std::string* whyNot);
using OpenGameWindowFunction = decltype(&OpenGameWindow);
