// SceneBuilder.h — turns scene and prefab files into object trees, and copies trees. The trees
// it returns are detached: no lifecycle call has run and no scene holds them yet.
#pragma once
#include <array>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Runtime.h"

struct PrefabPlan;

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
  // The plan worked out from `expanded`, while it is that expansion's and the type registry
  // has not grown since.
  std::shared_ptr<const PrefabPlan> plan;
  unsigned planExpansion = 0;
  size_t planTypes = 0;
};

// A prefab's merged object worked out once into what building it does: each object's name and
// place, its components' types and their fields found by name, so that an instance is stamped
// out of it without reading its entries again. Only a prefab that builds without a problem has
// one; the others are read entry by entry, which reports what is wrong.
struct PrefabPlan {
  struct Field {
    const std::string* key;
    const FieldInfo* info;
    const Value* value;
    // A plain field's value read once, when it is its bytes and reads without a problem: the
    // first `readBytes` of them, which the read wrote, while it left the rest alone.
    static constexpr size_t kMostBytes = 16;
    alignas(16) std::array<std::byte, kMostBytes> read;
    size_t readBytes = 0;
  };
  struct Part {
    const TypeInfo* type;
    std::vector<Field> fields;
  };
  struct Placement {
    const std::string* name = nullptr;
    const std::string* tag = nullptr;
    int active = -1;  // -1: as a new object is
    Vector3 position;
    Quaternion rotation = Quaternion::Euler({});  // as an entry without a rotation reads
    Vector3 scale = Vector3::one();
  };
  struct Node {
    Placement placement;
    std::vector<Part> parts;
    std::vector<Node> children;
  };
  Node root;
  std::deque<Value> sources;                            // what the nodes point into
  std::vector<std::shared_ptr<const PrefabPlan>> uses;  // plans whose nodes were copied in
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
  struct ObjectEntries;  // the entries an object may hold
  struct PendingFields {
    Component* component;
    const Value* entry;                                       // read field by field, or
    const std::vector<PrefabPlan::Field>* planned = nullptr;  // found already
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
  // With `plan`, what `base` (the entry before an instance merged into it) builds into: the
  // parts of `entry` still shared with `base` are stamped from it.
  GameObject* BuildObject(const Value& entry, Transform* parent, const Value* base = nullptr,
                          const PrefabPlan::Node* plan = nullptr);
  // The instance stamped out of its prefab's plan, or nullptr when it is to be read entry by
  // entry: the prefab has no plan, or the instance's own entries have a problem to report.
  GameObject* StampInstance(const Value& prefab, const ObjectEntries& own, Transform* parent);
  GameObject* Stamp(const PrefabPlan::Node& node, const PrefabPlan::Placement& placement,
                    Transform* parent);
  // The plan of a prefab, worked out at its first instance in a build (`parent` and the
  // instance's name say where, should the prefab fail to read); null when it has none.
  std::shared_ptr<const PrefabPlan> PlanOf(const std::string& name, Transform* parent,
                                           const Value* instanceName);
  // Whether the entry plans without a problem; `named` when it cannot take its prefab's name.
  bool PlanNode(const Value& entry, PrefabPlan& plan, PrefabPlan::Node& node, bool named);
  bool PlanParts(const Value& components, PrefabPlan::Node& node);
  // Reads an object's own entries over `placement`; false at anything to report.
  static bool Place(const ObjectEntries& entries, PrefabPlan::Placement& placement);
  // A new object under `parent` (when there is one), in the tree being built.
  static void Attach(GameObject* object, Transform* parent);
  void AddPart(GameObject* object, const PrefabPlan::Part& part);
  // A component type by the name scene files use, when it can be added; nullptr if not.
  const TypeInfo* ComponentType(const std::string& name) const;
  bool CheckName(const std::string& name, Transform* parent);
  void RequireUniqueNames(const std::vector<GameObject*>& siblings, Transform* parent);
  void ApplyFields(const std::vector<GameObject*>& roots);
  void Error(std::string objectPath, std::string field, std::string message);

  Runtime& runtime_;
  std::string file_;
  std::vector<LoadError>* errors_ = nullptr;
  std::deque<Value> expanded_;  // prefab-merged entries, alive until fields are applied
  std::vector<PendingFields> pending_;
  std::map<std::string, std::optional<Value>, std::less<>> prefabs_;             // nullopt: failed
  std::map<std::string, std::shared_ptr<const PrefabPlan>, std::less<>> plans_;  // null: none
  std::vector<std::string> chain_;                // prefab files being expanded, outermost first
  std::vector<std::vector<std::string>*> using_;  // the uses of the expansions under way
};
