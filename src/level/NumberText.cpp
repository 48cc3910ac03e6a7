/*
 * Formats a float with std::to_chars, which ignores the locale and writes no terminator, so the
 * end pointer sets the length.
 */
#include "level/NumberText.h"

#include <charconv>

std::string NumberText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
