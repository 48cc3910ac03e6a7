// The engine's tests: each test gets a runtime of its own, with the engine's types, the
// game's data folder and the simulated services as tests have them, and loses it at its end.
#include <optional>

#include "platform/EngineTypes.h"
#include "platform/input/Input.h"
#include "platform/media/AssetCatalog.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/ClassState.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Settings.h"
#include "platform/sdk/LocalServices.h"
#include "platform/sdk/SdkCommands.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/system/Application.h"
#include "platform/system/WebRequest.h"
#include "support/SceneTest.h"

namespace {
std::optional<Runtime> runtime;
}

void StartTestRun(const std::filesystem::path& userDataDir) {
  const auto dataDir = std::filesystem::path(TESTS_DIR).parent_path() / "data";
  runtime.emplace();
  RegisterEngineTypes(runtime->types());
  runtime->SetDataDir(dataDir);
  runtime->SetUserDataDir(userDataDir);
  static const bool loaded = [&] {
    Settings::Load(dataDir / "settings.json");
    AssetCatalog::Load(dataDir / "assets.json");
    SdkCommands::Register();
    return true;
  }();
  (void)loaded;
  PhysicsWorld::Get();
  runtime->Part<DownloadPolling>();
  LocalServices::Boot(ServiceMode::Scripted);
  ClassState::ResetAll();
  Input::Reset();
  Application::Reset();
  Application::SetHeadless(true);
  Application::SetIdentifier(Settings::GetString("app.identifier"));
  KeyValueStore::Instance().Open(userDataDir / "progress.db");
  LocalServices::Reopen(userDataDir);
}

void EndTestRun() {
  runtime.reset();
}
