/*
 * Owns the detached object trees of built scenes and searches them by walking from each root down
 * through the transforms' children. A scene discards its trees when it is destroyed, so object
 * pointers taken from a walk last no longer than the scene.
 */
#include "game/BuiltScene.h"

#include "platform/runtime/SceneBuilder.h"
#include "platform/runtime/Transform.h"

namespace {
void Walk(GameObject& o, const std::function<void(GameObject&)>& visit) {
  visit(o);
  for (Transform* child : o.transform()->children()) Walk(*child->gameObject(), visit);
}
}  // namespace

BuiltScene::BuiltScene(std::string name, std::filesystem::path file, std::vector<GameObject*> roots)
    : name_(std::move(name)), file_(std::move(file)), roots_(std::move(roots)) {}

// Leaves the source without roots, so only the new owner discards the trees.
BuiltScene::BuiltScene(BuiltScene&& other) noexcept
    : name_(std::move(other.name_)),
      file_(std::move(other.file_)),
      roots_(std::exchange(other.roots_, {})) {}

BuiltScene::~BuiltScene() {
  for (GameObject* root : roots_) SceneBuilder::Discard(root);
}

void BuiltScene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  for (GameObject* root : roots_) Walk(*root, visit);
}

bool BuiltScene::Holds(std::string_view typeName) const {
  bool found = false;
  ForEachObject([&](GameObject& o) { found = found || o.GetComponent(typeName) != nullptr; });
  return found;
}

// Null also for a name in names whose scene did not build; the pointer goes stale if built grows.
const BuiltScene* SceneSet::Find(std::string_view name) const {
  for (const BuiltScene& s : built)
    if (s.name() == name) return &s;
  return nullptr;
}

std::string SceneSet::FileOf(std::string_view name) const {
  return (folder / (std::string(name) + ".json")).string();
}
