/*
 * Brings the process up, restarts it and closes it down around one stored copy of the options.
 * Boot fills that copy and loads the settings before it opens the services, because opening reads
 * both. Restart reuses the same options, so it needs an earlier Boot. Start comes after Boot,
 * since it looks up the first scene in the settings.
 */
#include "game/Game.h"

#include <stdexcept>

#include "game/AllTypes.h"
#include "game/AutopilotCommands.h"
#include "platform/input/Input.h"
#include "platform/media/AssetCatalog.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Settings.h"
#include "platform/sdk/LocalServices.h"
#include "platform/sdk/SdkCommands.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/system/Application.h"
#include "platform/system/WebRequest.h"

namespace {
GameOptions current;

void OpenServices() {
  // Without its folder the game still plays: the store keeps progress in memory and says so.
  std::error_code error;
  // The error_code form reports failure instead of throwing, so the steps below still run.
  std::filesystem::create_directories(current.userDataDir, error);
  if (error)
    Debug::LogError("cannot create the user data folder " + current.userDataDir.string() + " (" +
                    error.message() + ")");
  KeyValueStore::Instance().Open(current.userDataDir / "progress.db");
  // Only a player's own run hands addresses to the desktop; scripts and tests just record them.
  Application::SetHeadless(current.headless || current.run != RunKind::Play);
  Application::SetIdentifier(Settings::GetString("app.identifier"));
  LocalServices::Reopen(current.userDataDir);
  if (current.run == RunKind::Script) SdkCommands::InstallScriptedWorld();
}
}  // namespace

void Game::Boot(const GameOptions& options) {
  current = options;
  Runtime& rt = Runtime::Get();
  RegisterAllTypes(rt.types());
  rt.SetDataDir(options.dataDir);
  rt.SetUserDataDir(options.userDataDir);
  Settings::Load(options.dataDir / "settings.json");
  AssetCatalog::Load(options.dataDir / "assets.json");
  PhysicsWorld::Get();  // steps with the contact dispatcher, which it brings up
  rt.Part<DownloadPolling>();
  LocalServices::Boot(options.run == RunKind::Play ? ServiceMode::Autonomous
                                                   : ServiceMode::Scripted);
  SdkCommands::Register();
  AutopilotCommands::Register();
  OpenServices();
}

void Game::Restart() {
  // Objects are unloaded before the store and services they may use are reopened.
  Runtime::Get().UnloadAll();
  Input::Reset();
  Application::Reset();
  OpenServices();
}

void Game::Shutdown() {
  LocalServices::Close();
  KeyValueStore::Instance().Close();
}

void Game::Start() {
  std::string first = Settings::GetString("scenes.first");
  if (first.empty()) {
    Debug::LogError("the setting scenes.first names no scene");
    return;
  }
  // Load errors are logged, not thrown.
  for (const auto& e : Runtime::Get().LoadScene(first)) Debug::LogError(e.ToString());
}

std::filesystem::path Game::DefaultDataDir(const char* argv0) {
  std::error_code ec;
  // Climbs from the program's folder to the first one holding both data/settings.json and
  // data/scenes. For /opt/game/bin/run it tries /opt/game/bin, /opt/game, then /opt; the root
  // itself is not tried, and the built-in default is the last resort.
  auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = std::filesystem::absolute(argv0);
  for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path())
    if (std::filesystem::exists(dir / "data" / "settings.json") &&
        std::filesystem::exists(dir / "data" / "scenes"))
      return dir / "data";
  return GAME_DEFAULT_DATA_DIR;
}

const GameOptions& Game::options() {
  return current;
}
