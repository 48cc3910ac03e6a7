// SettingsRules.h — each build setting that is given holds the kind of value the code reads
// from it: names, addresses, device ids, switches and durations within sane bounds. A setting
// left out takes the code's default.
#pragma once
#include <filesystem>

#include "game/DataProblems.h"

class SettingsRules {
public:
  // `file` is where the settings came from, to name it in each problem.
  static void Check(const std::filesystem::path& file, DataProblems& problems);
};
