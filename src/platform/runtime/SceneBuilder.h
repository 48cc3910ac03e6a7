// SceneBuilder.h — turns scene and prefab files into object trees, and copies trees. The trees
// it returns are detached: no lifecycle call has run and no scene holds them yet.
#pragma once
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Runtime.h"

class SceneBuilder {
public:
  explicit SceneBuilder(Runtime& runtime) : runtime_(runtime) {}

  std::vector<GameObject*> BuildScene(const std::filesystem::path& file,
                                      std::vector<LoadError>& errors);
  GameObject* BuildPrefab(std::string_view name, std::vector<LoadError>& errors);
  GameObject* Copy(GameObject* original);
  // Frees a detached tree without lifecycle calls.
  static void Discard(GameObject* root);
  // "b -> c -> b" when `name` is on the chain of prefabs being expanded or built, else empty.
  static std::string CycleThrough(const std::vector<std::string>& chain, std::string_view name);

private:
  struct PendingFields {
    Component* component;
    const Value* entry;
    std::string objectPath;
  };

  // With `kept`, a file whose text is what was parsed before takes that parse again.
  bool ReadFile(const std::filesystem::path& file, Value& out, std::vector<LoadError>& errors,
                Runtime::ParsedFile* kept = nullptr);
  // The prefab's object with its own base prefab merged in, read once per build; nullptr when
  // it cannot be read, or when its bases or the prefabs its tree holds lead back to it.
  const Value* Prefab(const std::string& name, const std::string& path);
  // Whether every prefab named in the entry's tree of children expands without a cycle.
  bool ExpandsInChildren(const Value& entry, const std::string& path);
  bool ExpandPrefab(const Value& entry, Value& out, const std::string& path);
  GameObject* BuildObject(const Value& entry, Transform* parent, const std::string& parentPath);
  bool CheckName(const std::string& name, const std::string& parentPath);
  void RequireUniqueNames(const std::vector<GameObject*>& siblings, const std::string& parentPath);
  void ApplyFields(const std::vector<GameObject*>& roots);
  void Error(std::string objectPath, std::string field, std::string message);

  Runtime& runtime_;
  std::string file_;
  std::vector<LoadError>* errors_ = nullptr;
  std::deque<Value> expanded_;  // prefab-merged entries, alive until fields are applied
  std::vector<PendingFields> pending_;
  std::map<std::string, std::optional<Value>, std::less<>> prefabs_;  // nullopt: failed
  std::vector<std::string> chain_;  // prefab files being expanded, outermost first
};
