// CallList.h — the operations a control calls when pressed, bound by name in scene files:
// [{ "target": "/Menu", "call": "MainMenu.LoadNextScene", "arg": 3 }]. Names are checked
// when the scene loads. "GameObject.SetActive" switches the target object itself.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Reflection.h"

class CallList {
public:
  struct Binding {
    ObjectRef<GameObject> object;  // the target object
    ObjectRef<Component> target;   // the component called
    bool onObject = false;         // a GameObject operation: no component
    const MethodInfo* method = nullptr;
    std::string call;  // "Component.Operation", as written
    Value argument;
    bool hasArgument = false;
  };

  void Invoke() const;  // calls each binding whose target is still there, in order
  const std::vector<Binding>& bindings() const { return bindings_; }
  void Add(Binding b) { bindings_.push_back(std::move(b)); }
  void Clear() { bindings_.clear(); }

private:
  std::vector<Binding> bindings_;
};

template <>
struct Codec<CallList> {
  static ValueType Make();
};
