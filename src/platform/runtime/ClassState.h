// ClassState.h — class-wide values that live for the process (run state, counters). Each is
// registered by name so that the script driver can read and set it and a simulated process
// restart can put every one back to its starting value.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/Reflection.h"

class ClassState {
public:
  template <class T>
  static void Register(std::string name, T& value) {
    T initial = value;
    Add(std::move(name), &value, &ValueTypeOf<T>(), [&value, initial] { value = initial; });
  }
  // A reset without a script name, for state that is not a single value.
  static void OnReset(std::string key, std::function<void()> reset);

  static bool Has(std::string_view name);
  static Value Get(std::string_view name);
  static void Set(std::string_view name, const Value& value);  // throws FieldError
  static const ValueType* TypeOf(std::string_view name);
  static void ResetAll();

private:
  static void Add(std::string name, void* address, const ValueType* type,
                  std::function<void()> reset);
};
