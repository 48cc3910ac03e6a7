// EnumNames.h — an enum that scene files, scripts and logs write as names: one table of names
// in the order of the enumerators, read and printed through it.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/Reflection.h"

template <class E, size_t N>
struct EnumNames {
  using Enum = E;
  std::array<std::string_view, N> names;

  std::optional<E> Parse(std::string_view word) const {
    for (size_t i = 0; i < N; ++i)
      if (names[i] == word) return E(i);
    return std::nullopt;
  }
  std::string_view Name(E value) const { return names[size_t(value)]; }
  // "a, b or c": what an error says a word must be.
  std::string Choices() const {
    std::string out;
    for (size_t i = 0; i < N; ++i)
      out += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i]);
    return out;
  }
};

// The field type of an enum read and written as the names of `Table` (an EnumNames).
template <const auto& Table>
ValueType EnumValueType(const char* name) {
  using E = typename std::remove_cvref_t<decltype(Table)>::Enum;
  ValueType t{.name = name, .textual = true};
  t.read = [](void* o, const Value& v, ReadContext&) {
    if (v.isString())
      if (std::optional<E> e = Table.Parse(v.asString())) {
        *static_cast<E*>(o) = *e;
        return;
      }
    reflection_detail::Mismatch(Table.Choices(), v);
  };
  t.write = [](const void* o) { return Value(std::string(Table.Name(*static_cast<const E*>(o)))); };
  return t;
}
