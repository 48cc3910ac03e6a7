// SceneBuilder.h — turns scene and prefab files into object trees, and copies trees. The trees
// it returns are detached: no lifecycle call has run and no scene holds them yet.
#pragma once
#include <deque>
#include <filesystem>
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

private:
  struct PendingFields {
    Component* component;
    const Value* entry;
    std::string objectPath;
  };

  bool ReadFile(const std::filesystem::path& file, Value& out, std::vector<LoadError>& errors);
  bool ExpandPrefab(const Value& entry, Value& out, const std::string& path, int depth);
  GameObject* BuildObject(const Value& entry, Transform* parent, const std::string& parentPath);
  void ApplyFields(const std::vector<GameObject*>& roots);
  void Error(std::string objectPath, std::string field, std::string message);

  Runtime& runtime_;
  std::string file_;
  std::vector<LoadError>* errors_ = nullptr;
  std::deque<Value> expanded_;  // prefab-merged entries, alive until fields are applied
  std::vector<PendingFields> pending_;
};
