/*
 * Keeps one process-wide table of shared assets keyed by kind and name, so two kinds may use the
 * same name.
 */
#include "platform/runtime/Asset.h"

#include <map>

namespace {
std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>, std::less<>>& Table() {
  static std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>, std::less<>> t;
  return t;
}
}  // namespace

void Assets::Add(std::string kind, std::shared_ptr<Asset> asset) {
  std::string name = asset->name;
  // A repeated key replaces the earlier asset and drops the table's hold on it; Find's raw
  // pointers don't keep it alive.
  Table()[{std::move(kind), std::move(name)}] = std::move(asset);
}

Asset* Assets::Find(std::string_view kind, std::string_view name) {
  auto it = Table().find(std::pair{std::string(kind), std::string(name)});
  return it == Table().end() ? nullptr : it->second.get();
}

void Assets::Clear() {
  Table().clear();
}
