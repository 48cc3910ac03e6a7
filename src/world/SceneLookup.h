// SceneLookup.h — finding the components a world behaviour works on: on an object or the
// nearest object above it (a vehicle's parts sit below its root), with an error line naming
// the behaviour and the object when the scene lacks one.
#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"

template <class T>
T* InSelfOrAbove(const GameObject* object) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (T* found = t->gameObject()->GetComponent<T>()) return found;
  return nullptr;
}

// The same, when the scene must provide it: a missing one is logged for `who`.
template <class T>
T* Expect(const Component* who, const GameObject* object) {
  T* found = InSelfOrAbove<T>(object);
  if (!found)
    Debug::LogError(who->Label() + ": no " + TypeOf<T>().name + " on " +
                    (object ? object->Path() : std::string("a missing object")));
  return found;
}
