// Behaviour.h — a component with routines and delayed calls by name.
#pragma once
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

class Behaviour : public Component {
public:
  // Runs the routine at once up to its first wait; it belongs to this component.
  RoutineHandle StartCoroutine(Routine routine);
  // A routine registered by name; an unknown name is logged as an error.
  RoutineHandle StartCoroutine(std::string_view name);
  RoutineHandle StartCoroutine(std::string_view name, const Value& argument);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Calls the registered operation `name` after that many seconds of game time.
  void Invoke(std::string_view name, float seconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

  static void Describe(TypeBuilder<Behaviour>&) {}
};
