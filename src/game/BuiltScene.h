// BuiltScene.h — scene files built for inspection: their object trees exist with every field
// read, but detached, so no component wakes, starts or loads anything. They go with the set.
#pragma once
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"

class BuiltScene {
public:
  BuiltScene(std::string name, std::filesystem::path file, std::vector<GameObject*> roots);
  BuiltScene(BuiltScene&& other) noexcept;
  BuiltScene(const BuiltScene&) = delete;
  BuiltScene& operator=(const BuiltScene&) = delete;
  BuiltScene& operator=(BuiltScene&&) = delete;
  ~BuiltScene();

  const std::string& name() const { return name_; }
  std::string file() const { return file_.string(); }

  // Every object, depth first in file order.
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;
  // Every component of type T, in file order.
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    ForEachObject([&](GameObject& o) {
      for (T* c : o.GetComponents<T>()) found.push_back(c);
    });
    return found;
  }
  bool Holds(std::string_view typeName) const;

private:
  std::string name_;
  std::filesystem::path file_;
  std::vector<GameObject*> roots_;
};

// Every scene of the data folder: the ones that built, and the names of all that exist.
struct SceneSet {
  std::vector<BuiltScene> built;
  std::set<std::string, std::less<>> names;
  std::filesystem::path folder;

  const BuiltScene* Find(std::string_view name) const;
  bool Exists(std::string_view name) const { return names.count(name) > 0; }
  std::string FileOf(std::string_view name) const;
};
