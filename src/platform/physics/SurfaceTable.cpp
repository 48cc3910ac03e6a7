/*
 * Turns a JSON object of surface kinds into a lookup of grip and rolling values. The shared table
 * is loaded once and handed to the parser, which rejects malformed entries with an error naming
 * the file and kind. Lookups afterwards do not fail, since an unknown kind gets the plain surface.
 */
#include "platform/physics/SurfaceTable.h"

#include <fstream>
#include <sstream>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Value.h"

namespace {
float Number(const Value& entry, std::string_view key, float fallback, const std::string& where) {
  const Value* v = entry.Find(key);
  if (!v) return fallback;
  if (!v->isNumber() || v->asNumber() < 0)
    throw std::runtime_error(where + "." + std::string(key) + ": expected a number of 0 or more");
  return float(v->asNumber());
}
}  // namespace

const SurfaceTable& SurfaceTable::Get() {
  // If parsing throws, the static stays uninitialised and the next call reads the file again.
  static const SurfaceTable table = [] {
    std::filesystem::path file = Runtime::Get().dataDir() / "surfaces.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) return SurfaceTable{};  // every kind rolls like road
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
  }();
  return table;
}

SurfaceTable SurfaceTable::Parse(std::string_view text, const std::string& file) {
  Value doc;
  try {
    doc = Value::Parse(text);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(file + ": " + e.what());
  }
  if (!doc.isObject()) throw std::runtime_error(file + ": expected an object of surface kinds");
  SurfaceTable table;
  for (const auto& [kind, entry] : doc.members()) {
    std::string where = file + ": " + kind;
    if (!entry.isObject()) throw std::runtime_error(where + ": expected { grip, rolling }");
    // A missing key takes its default, so { "grip": 0.6 } gives 0.6 and 0.02; a negative or
    // non-number throws.
    table.kinds_[kind] = {Number(entry, "grip", 1, where), Number(entry, "rolling", 0.02f, where)};
  }
  // Without a "road" entry, unknown kinds keep the defaults of Surface.
  if (auto road = table.kinds_.find("road"); road != table.kinds_.end())
    table.plain_ = road->second;
  return table;
}

const Surface& SurfaceTable::Of(std::string_view kind) const {
  auto it = kinds_.find(kind);
  return it != kinds_.end() ? it->second : plain_;
}
