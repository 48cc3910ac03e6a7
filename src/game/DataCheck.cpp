#include "game/DataCheck.h"

#include <algorithm>
#include <ostream>

#include "platform/runtime/Runtime.h"

namespace {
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
  int problems = 0;
  auto report = [&](const std::vector<LoadError>& errors) {
    for (const auto& e : errors) out << e.ToString() << "\n";
    problems += int(errors.size());
  };
  for (const auto& file : JsonFiles(rt.dataDir() / "prefabs")) {
    std::vector<LoadError> errors;
    rt.PrefabTemplate(file.stem().string(), &errors);
    report(errors);
  }
  for (const auto& file : JsonFiles(rt.dataDir() / "scenes")) report(rt.CheckSceneFile(file));
  out << problems << (problems == 1 ? " problem\n" : " problems\n");
  return problems;
}
