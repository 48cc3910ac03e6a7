// TableEntry.h — an entry of a designer's table by index. An index the table does not hold
// raises an error naming the table, which the runtime logs with the component, instead of
// reading past the end.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

template <class T>
T& TableEntry(std::vector<T>& table, int index, const char* name) {
  if (index < 0 || size_t(index) >= table.size())
    throw std::out_of_range(std::string(name) + " has no entry " + std::to_string(index) + " (" +
                            std::to_string(table.size()) + " entries)");
  return table[size_t(index)];
}
