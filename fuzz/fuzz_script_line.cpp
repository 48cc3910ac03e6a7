// Script lines: each line of the input split into words and, for the commands that only read
// or set values (no scene loads, no frames, no files), carried out against the main menu.
#include <set>
#include <sstream>

#include "FuzzData.h"
#include "platform/runtime/Runtime.h"
#include "platform/script/ScriptDriver.h"

namespace {
constexpr size_t kMostLines = 64;

const std::set<std::string, std::less<>>& QuickCommands() {
  static const std::set<std::string, std::less<>> commands = {
      "settings", "kv",     "static",  "timescale", "fps",      "scene", "set",
      "get",      "expect", "active",  "exists",    "log",      "key",   "pointer",
      "trigger",  "ads",    "consent", "net",       "analytics"};
  return commands;
}

void Boot() {
  static bool loaded = [] {
    FuzzData::Folder();
    Runtime::Get().LoadScene("MainMenu");
    return true;
  }();
  (void)loaded;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Boot();
  FuzzData::Write("script.scn", data, size);
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  for (size_t n = 0; n < kMostLines && std::getline(lines, line); ++n) {
    std::vector<std::string> words;
    try {
      words = ScriptDriver::Split(line);
    } catch (const ScriptError&) {
      continue;
    }
    if (words.empty() || !QuickCommands().contains(words[0])) continue;
    ScriptDriver driver({[] {}, [] {}});
    std::ostringstream out;
    driver.RunText(line, FuzzData::Folder(), out);
  }
  return 0;
}
