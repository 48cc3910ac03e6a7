// Boots the game once into a fresh user data folder and plays a set-up script from bench/, so a
// benchmark times the frames after it.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "game/Game.h"
#include "platform/script/ScriptDriver.h"

// The error that kept the game from getting there, or empty.
inline std::string BootAndPlay(const char* script) {
  char folder[] = "/tmp/citydrive-bench-XXXXXX";
  if (!mkdtemp(folder)) return "cannot make a user data folder";
  GameOptions options;
  options.dataDir = Game::DefaultDataDir(nullptr);
  options.userDataDir = folder;
  options.run = RunKind::Script;
  Game::Boot(options);
  ScriptDriver driver({[] { Game::Start(); }, [] { Game::Restart(); }});
  std::ostringstream out;
  if (driver.Run(std::filesystem::path(BENCH_DIR) / script, out) != 0)
    return std::string(script) + " does not set up: " + out.str();
  return {};
}
