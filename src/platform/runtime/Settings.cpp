/*
 * Keeps settings in one table that Load fills from a file and Set overrides by name. The typed
 * getters convert what Find returns and use the fallback for a missing name. Load drops earlier
 * Set calls, so overrides come after it.
 */
#include "platform/runtime/Settings.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {
std::map<std::string, Value, std::less<>>& Table() {
  static std::map<std::string, Value, std::less<>> table;
  return table;
}
}  // namespace

void Settings::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot open the settings file");
  std::stringstream text;
  text << in.rdbuf();
  Value doc;
  try {
    doc = Value::Parse(text.str());
  } catch (const std::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
  if (!doc.isObject()) throw std::runtime_error(file.string() + ": settings are one flat object");
  for (const auto& [k, v] : doc.members())
    if (v.isArray() || v.isObject())
      throw std::runtime_error(file.string() + ": " + k + ": a setting is a single value");
  // Cleared only after the file has parsed and passed the checks, so a rejected file leaves the
  // old settings standing.
  Table().clear();
  for (const auto& [k, v] : doc.members()) Table()[k] = v;
}

void Settings::Set(std::string_view name, Value value) {
  Table()[std::string(name)] = std::move(value);
}

// The pointer leads into the table, so Load or Clear leaves it dangling.
const Value* Settings::Find(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) {
  const Value* v = Find(name);
  if (!v) return std::string(fallback);
  return v->isString() ? v->asString() : v->ToJson();
}

bool Settings::GetBool(std::string_view name, bool fallback) {
  const Value* v = Find(name);
  if (!v) return fallback;
  if (v->isBool() || v->isNumber()) return v->asBool();
  // A string other than exactly "true" gives false, not the fallback.
  return v->isString() && v->asString() == "true";
}

double Settings::GetNumber(std::string_view name, double fallback) {
  const Value* v = Find(name);
  if (!v) return fallback;
  if (v->isNumber()) return v->asNumber();
  // stod takes a leading number, so "12px" gives 12; text without one throws and ends at the
  // fallback.
  if (v->isString()) try {
      return std::stod(v->asString());
    } catch (const std::exception&) {
    }
  return fallback;
}

void Settings::Clear() {
  Table().clear();
}
