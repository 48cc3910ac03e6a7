// Settings.h — build settings: a flat table of named values from data/settings.json, which
// scripted runs may override.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

class Settings {
public:
  // Replaces every setting with the file's; throws std::runtime_error naming the file.
  static void Load(const std::filesystem::path& file);
  static void Set(std::string_view name, Value value);
  static const Value* Find(std::string_view name);
  static std::string GetString(std::string_view name, std::string_view fallback = "");
  static bool GetBool(std::string_view name, bool fallback = false);
  static double GetNumber(std::string_view name, double fallback = 0);
  static void Clear();
};
