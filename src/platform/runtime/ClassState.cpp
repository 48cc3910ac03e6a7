/*
 * Keeps one process-wide table of named entries, each with a reset function and, for values that
 * scripts may reach, an address and a type. Get and Set run the type's write and read functions on
 * that address, and ResetAll runs every reset.
 */
#include "platform/runtime/ClassState.h"

#include <map>

namespace {
struct Entry {
  void* address = nullptr;
  const ValueType* type = nullptr;
  std::function<void()> reset;
};
std::map<std::string, Entry, std::less<>>& Entries() {
  // Built on first use, so registrations made during static initialisation work whatever order the
  // files start in.
  static std::map<std::string, Entry, std::less<>> entries;
  return entries;
}
class NoPaths : public ReadContext {
public:
  GameObject* FindObject(std::string_view) override { return nullptr; }
};
}  // namespace

void ClassState::Add(std::string name, void* address, const ValueType* type,
                     std::function<void()> reset) {
  // Registering a name again replaces its earlier entry.
  Entries()[std::move(name)] = {address, type, std::move(reset)};
}

void ClassState::OnReset(std::string key, std::function<void()> reset) {
  // Without an address, Has answers false and Get and Set throw for this key, while ResetAll still
  // runs it.
  Entries()[std::move(key)] = {nullptr, nullptr, std::move(reset)};
}

bool ClassState::Has(std::string_view name) {
  auto it = Entries().find(name);
  return it != Entries().end() && it->second.address;
}

const ValueType* ClassState::TypeOf(std::string_view name) {
  auto it = Entries().find(name);
  return it == Entries().end() ? nullptr : it->second.type;
}

Value ClassState::Get(std::string_view name) {
  auto it = Entries().find(name);
  if (it == Entries().end() || !it->second.address)
    throw FieldError(std::string(name), "no class-wide value '" + std::string(name) + "'");
  return it->second.type->write(it->second.address);
}

void ClassState::Set(std::string_view name, const Value& value) {
  auto it = Entries().find(name);
  if (it == Entries().end() || !it->second.address)
    throw FieldError(std::string(name), "no class-wide value '" + std::string(name) + "'");
  NoPaths none;
  it->second.type->read(it->second.address, value, none);
}

void ClassState::ResetAll() {
  for (auto& [name, e] : Entries()) e.reset();
}
