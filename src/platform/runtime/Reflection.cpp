/*
 * Looks up entries in the type tables by name and converts document values to field contents and
 * back. The codecs in Reflection.h call the readers here, which throw FieldError with an empty
 * location; enclosing readers then add an index or key through Within as the error travels
 * outwards.
 */
#include "platform/runtime/Reflection.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>

#include "platform/runtime/Asset.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"

const FieldInfo* TypeInfo::Field(std::string_view n) const {
  // The first match wins. TypeOf adds `enabled` before it calls Describe, so a later field of the
  // same name would be hidden.
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::Method(std::string_view n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

const RoutineInfo* TypeInfo::FindRoutine(std::string_view n) const {
  for (const auto& r : routines)
    if (r.name == n) return &r;
  return nullptr;
}

bool TypeInfo::Covers(Component* c) const {
  const auto own = size_t(c->type().index);
  // Type tables are created on first use, so a component's type can have an index beyond what this
  // cache has covered so far.
  if (own >= coverage_.size()) coverage_.resize(own + 1, Coverage::Unknown);
  if (coverage_[own] == Coverage::Unknown) coverage_[own] = cast(c) ? Coverage::Yes : Coverage::No;
  return coverage_[own] == Coverage::Yes;
}

int TypeInfo::NextIndex() {
  static int next = 0;
  // Counting starts at 1, so the default index of 0 is not given to a type.
  return ++next;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

namespace reflection_detail {

void AddComponentBasics(TypeInfo& info) {
  TypeBuilder<Component> b(info);
  b.Property<&Component::enabled, &Component::setEnabled>("enabled");
}

std::string Demangle(const char* mangled) {
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // Falls back to the mangled name on failure. The text is copied before the buffer, which
  // __cxa_demangle allocates with malloc, is freed.
  std::string out = status == 0 && d ? d : mangled;
  std::free(d);
  return out;
}

void Mismatch(const std::string& expected, const Value& got) {
  throw FieldError("", "expected " + expected + ", got " +
                           (got.isString() ? "\"" + got.asString() + "\"" : got.KindName()));
}

double Number(const Value& v) {
  if (!v.isNumber()) Mismatch("a number", v);
  return v.asNumber();
}

double NumberWithin(const Value& v, double lowest, double highest, bool integral) {
  double n = Number(v);
  // The largest 64-bit integers round up to a power of two that is itself out of range.
  bool fits = integral ? n >= lowest && n < highest + 1 : n >= lowest && n <= highest;
  // For an 8-bit unsigned field, 255 passes as below 256, while 255.5 is in range but fails the
  // whole-number test. NaN fails the comparisons and is rejected too.
  if (fits && !(integral && n != std::trunc(n))) return n;
  auto print = [](double d) { return Value(d).ToJson(); };
  throw FieldError("", std::string("expected ") + (integral ? "an integer" : "a number") +
                           " from " + print(lowest) + " to " + print(highest) + ", got " +
                           print(n));
}

Value WriteVector(const float* f, int n) {
  Value a = Value::Array();
  for (int i = 0; i < n; ++i) a.Push(Value(double(f[i])));
  return a;
}

void ReadVector(const Value& v, float* f, int n, int minimum, float lowest, float highest) {
  if (!v.isArray() || int(v.items().size()) < minimum || int(v.items().size()) > n)
    Mismatch(minimum == n ? "an array of " + std::to_string(n) + " numbers"
                          : "an array of " + std::to_string(minimum) + " to " + std::to_string(n) +
                                " numbers",
             v);
  // Elements are stored as they are checked: a bad third element leaves the first two already
  // written and throws with the location [2].
  for (size_t i = 0; i < v.items().size(); ++i) {
    try {
      f[i] = float(NumberWithin(v.items()[i], lowest, highest, false));
    } catch (const FieldError& e) {
      throw e.Within("[" + std::to_string(i) + "]");
    }
  }
}

// Accepts null, a direct reference or a path string. With `component` given, a game object is
// resolved to its component of that type, and lacking one is an error.
Object* ReadReference(const Value& v, ReadContext& c, const TypeInfo* component) {
  if (v.isNull()) return nullptr;
  GameObject* object = nullptr;
  if (v.isRef()) {
    Object* target = c.Remap(v.asRef());
    if (!component) return target;
    if (auto* comp = dynamic_cast<Component*>(target)) return comp;
    // A target that is neither a component nor a game object leaves this null, so the result is an
    // empty reference, whereas an unknown path throws.
    object = dynamic_cast<GameObject*>(target);
  } else if (v.isString()) {
    object = c.FindObject(v.asString());
    if (!object) throw FieldError("", "no object at path '" + v.asString() + "'");
  } else {
    Mismatch("an object path", v);
  }
  if (!object || !component) return object;
  Component* found = object->GetComponent(*component);
  if (!found) throw FieldError("", "no " + component->name + " on '" + object->Path() + "'");
  return found;
}

Value WriteReference(Object* o) {
  if (!o) return {};
  return Value::Ref(o);
}

// Null clears the field, but a name that is not found for this kind is an error rather than an
// empty asset.
Asset* ReadAsset(const Value& v, std::string_view kind) {
  if (v.isNull()) return nullptr;
  if (!v.isString()) Mismatch(std::string("the name of a ") + std::string(kind), v);
  Asset* a = Assets::Find(kind, v.asString());
  if (!a) throw FieldError("", "unknown " + std::string(kind) + " '" + v.asString() + "'");
  return a;
}

}  // namespace reflection_detail
