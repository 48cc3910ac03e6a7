// Log.h — the game's diagnostic log: single lines at information or error level, kept for
// tests and the script driver to read, and echoed to stderr when asked.
#pragma once
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Debug {
public:
  static void Log(std::string_view text);
  static void LogError(std::string_view text);

  static const std::vector<LogLine>& Lines();
  static bool Contains(std::string_view text);  // any line since the last Clear
  static void Clear();
  static void SetEcho(bool echo);  // also write each line to stderr
};
