/*
 * Keeps diagnostic lines in one process-wide vector and can copy them to stderr. Both logging
 * calls go through Append, which trims, stores and echoes while holding the mutex.
 */
#include "platform/runtime/Log.h"

#include <cstdio>
#include <mutex>

namespace {
// The analytics dependency check may log from its own thread.
std::mutex logMutex;
std::vector<LogLine> lines;
bool echo = false;
constexpr size_t kMaxLines = 100000;

void Append(LogLevel level, std::string_view text) {
  std::lock_guard lock(logMutex);
  // At 100000 lines the oldest 50000 go in one erase, so the shift of the rest is paid once per
  // 50000 appends.
  if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
  lines.push_back({level, std::string(text)});
  // The explicit length is needed because a string_view need not end in a null.
  if (echo)
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", int(text.size()),
                 text.data());
}
}  // namespace

void Debug::Log(std::string_view text) {
  Append(LogLevel::Info, text);
}
void Debug::LogError(std::string_view text) {
  Append(LogLevel::Error, text);
}

const std::vector<LogLine>& Debug::Lines() {
  return lines;
}

bool Debug::Contains(std::string_view text) {
  std::lock_guard lock(logMutex);
  for (const auto& l : lines)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

void Debug::Clear() {
  std::lock_guard lock(logMutex);
  lines.clear();
}

void Debug::SetEcho(bool on) {
  echo = on;
}
