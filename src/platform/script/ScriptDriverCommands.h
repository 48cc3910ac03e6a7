// ScriptDriverCommands.h — the driver's own commands, by family, and the shape of a family
// whose second word picks the sub-command.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/script/ScriptDriver.h"

// `kv set|clear|expect ...`: dispatches on words[1]; any other word is an error that lists
// the family's sub-commands.
class ScriptFamily {
public:
  ScriptFamily(std::string name, std::vector<std::pair<std::string, ScriptDriver::Handler>> subs);
  void operator()(ScriptLine& line) const;

private:
  std::string name_;
  std::vector<std::pair<std::string, ScriptDriver::Handler>> subs_;
};

namespace ScriptDriverCommands {
// settings, kv, static, start, restart, load, load-file, advance, frames, fps, timescale,
// scene, call, press, set, get, expect, active, exists, log, trigger, key, pointer, and a
// screenshot that headless runs refuse (the window replaces it).
void AddBuiltins(ScriptDriver::CommandTable& table);
}  // namespace ScriptDriverCommands
