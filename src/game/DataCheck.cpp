/*
 * Runs the whole data check in one pass and shares one problem list throughout. Settings and
 * prefabs come first, then each scene is built, and the scenes that built without errors go
 * together to the rule checks. The rules therefore need the full scene set before they start.
 * Problems are printed in the order they were found.
 */
#include "game/DataCheck.h"

#include <algorithm>
#include <ostream>

#include "game/BuiltScene.h"
#include "game/ControlRules.h"
#include "game/DataProblems.h"
#include "game/LevelRules.h"
#include "game/ReferenceRules.h"
#include "game/SceneGraphRules.h"
#include "game/SettingsRules.h"
#include "game/TableRules.h"
#include "platform/runtime/SceneBuilder.h"

namespace {
// Sorted because directory iteration has no fixed order; a missing folder gives an empty list.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::exists(dir)) return files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

int DataCheck::Run(std::ostream& out) {
  Runtime& rt = Runtime::Get();
  DataProblems problems;
  SettingsRules::Check(rt.dataDir() / "settings.json", problems);
  for (const auto& file : JsonFiles(rt.dataDir() / "prefabs")) {
    std::vector<LoadError> errors;
    rt.PrefabTemplate(file.stem().string(), &errors);
    problems.Add(errors);
  }
  SceneSet scenes;
  scenes.folder = rt.dataDir() / "scenes";
  for (const auto& file : JsonFiles(scenes.folder)) {
    scenes.names.insert(file.stem().string());
    std::vector<LoadError> errors;
    std::vector<GameObject*> roots = SceneBuilder(rt).BuildScene(file, errors);
    problems.Add(errors);
    // The name was recorded above even for a scene that fails, but only an error-free scene hands
    // its roots to the rules.
    if (errors.empty()) scenes.built.emplace_back(file.stem().string(), file, std::move(roots));
  }
  SceneGraphRules::Check(scenes, problems);
  ControlRules::Check(scenes, problems);
  ReferenceRules::Check(scenes, problems);
  TableRules::Check(scenes, problems);
  LevelRules::Check(scenes, problems);
  for (const LoadError& p : problems.all()) out << p.ToString() << "\n";
  size_t n = problems.all().size();
  out << n << (n == 1 ? " problem\n" : " problems\n");
  return int(n);
}
