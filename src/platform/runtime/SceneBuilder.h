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

// A data file's text and what it parsed into, kept across scene loads; for a prefab, also its
// object with its bases merged in, and what that was made from.
struct Runtime::ParsedFile {
  std::string text;
  Value value;
  bool parsed = false;
  std::optional<Value> expanded;
  unsigned expansion = 0;  // counts the expansions made, so that users see a new one
  struct Use {
    std::string prefab;
    const ParsedFile* file;
    unsigned expansion;  // the file's, when this one was made
  };
  std::vector<Use> uses;
};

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
  };

  // With `kept`, a file whose text is what was parsed before takes that parse again.
  bool ReadFile(const std::filesystem::path& file, Value& out, std::vector<LoadError>& errors,
                Runtime::ParsedFile* kept = nullptr);
  // The prefab's object with its own base prefab merged in, read once per build and merged
  // again only when its file or a prefab it uses changed; nullptr when it cannot be read, or
  // when its bases or the prefabs its tree holds lead back to it.
  const Value* Prefab(const std::string& name, const std::string& path);
  const Value* Expand(Runtime::ParsedFile& kept, const std::string& path);
  bool StillCurrent(const Runtime::ParsedFile& kept, const std::string& path);
  // Whether every prefab named in the entry's tree of children expands without a cycle.
  bool ExpandsInChildren(const Value& entry, const std::string& path);
  bool ExpandPrefab(const Value& entry, Value& out, const std::string& path);
  // The merged object of the prefab an instance names, or nullptr after saying why not.
  const Value* InstanceBase(const Value& prefab, const std::string& path);
  GameObject* BuildObject(const Value& entry, Transform* parent);
  bool CheckName(const std::string& name, Transform* parent);
  void RequireUniqueNames(const std::vector<GameObject*>& siblings, Transform* parent);
  void ApplyFields(const std::vector<GameObject*>& roots);
  void Error(std::string objectPath, std::string field, std::string message);

  Runtime& runtime_;
  std::string file_;
  std::vector<LoadError>* errors_ = nullptr;
  std::deque<Value> expanded_;  // prefab-merged entries, alive until fields are applied
  std::vector<PendingFields> pending_;
  std::map<std::string, std::optional<Value>, std::less<>> prefabs_;  // nullopt: failed
  std::vector<std::string> chain_;                // prefab files being expanded, outermost first
  std::vector<std::vector<std::string>*> using_;  // the uses of the expansions under way
};
