// Game.h — starting the game's process: types, data, settings, the store and the services.
#pragma once
#include <filesystem>

// Who drives the outside services: a test program (the simulated services do only what it
// says), a script (the same, and no network but the downloads it serves) or a player (the
// simulated services act by themselves).
enum class RunKind { Test, Script, Play };

struct GameOptions {
  std::filesystem::path dataDir;      // scenes, prefabs, settings
  std::filesystem::path userDataDir;  // the store and the services' files
  bool headless = true;
  RunKind run = RunKind::Test;
};

class Game {
public:
  // Once per process; throws std::runtime_error when the data cannot be read.
  static void Boot(const GameOptions& options);
  // As if the process started again: every object and class-wide value goes, the store and
  // the services reopen from disk.
  static void Restart();
  // The end of the process: every service thread is joined and the store closed, so nothing
  // writes into the user data folder any more.
  static void Shutdown();
  // Loads the first scene, as the game does when it starts.
  static void Start();
  // The data folder the build or install placed beside the program.
  static std::filesystem::path DefaultDataDir(const char* argv0);
  static const GameOptions& options();
};
