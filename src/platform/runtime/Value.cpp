#include "platform/runtime/Value.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

Value Value::Array(std::vector<Value> items) {
  Value v;
  v.kind_ = Kind::Array;
  v.items_ = std::move(items);
  return v;
}

Value Value::Object() {
  Value v;
  v.kind_ = Kind::Object;
  return v;
}

Value Value::Ref(::Object* target) {
  Value v;
  v.kind_ = Kind::Ref;
  v.ref_ = target;
  return v;
}

const Value* Value::Find(std::string_view key) const {
  for (const auto& [k, v] : members_)
    if (k == key) return &v;
  return nullptr;
}

Value* Value::Find(std::string_view key) {
  for (auto& [k, v] : members_)
    if (k == key) return &v;
  return nullptr;
}

void Value::Set(std::string key, Value v) {
  if (Value* existing = Find(key)) {
    *existing = std::move(v);
    return;
  }
  kind_ = Kind::Object;
  members_.emplace_back(std::move(key), std::move(v));
}

void Value::Erase(std::string_view key) {
  std::erase_if(members_, [&](const auto& m) { return m.first == key; });
}

std::string Value::KindName() const {
  switch (kind_) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "a boolean";
    case Kind::Number:
      return "a number";
    case Kind::String:
      return "a string";
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
    case Kind::Ref:
      return "an object reference";
  }
  return "?";
}

namespace {
nlohmann::ordered_json ToJsonTree(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
    case Value::Kind::Ref:
      return nullptr;
    case Value::Kind::Bool:
      return v.asBool();
    case Value::Kind::Number: {
      double n = v.asNumber();
      if (std::floor(n) == n && std::abs(n) < 1e15) return static_cast<long long>(n);
      return n;
    }
    case Value::Kind::String:
      return v.asString();
    case Value::Kind::Array: {
      auto a = nlohmann::ordered_json::array();
      for (const auto& i : v.items()) a.push_back(ToJsonTree(i));
      return a;
    }
    case Value::Kind::Object: {
      auto o = nlohmann::ordered_json::object();
      for (const auto& [k, m] : v.members()) o[k] = ToJsonTree(m);
      return o;
    }
  }
  return nullptr;
}

Value FromJsonTree(const nlohmann::ordered_json& j) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return Value(j.get<bool>());
  if (j.is_number()) return Value(j.get<double>());
  if (j.is_string()) return Value(j.get<std::string>());
  if (j.is_array()) {
    Value a = Value::Array();
    for (const auto& i : j) a.Push(FromJsonTree(i));
    return a;
  }
  Value o = Value::Object();
  for (auto it = j.begin(); it != j.end(); ++it) o.Set(it.key(), FromJsonTree(it.value()));
  return o;
}
}  // namespace

std::string Value::ToJson() const {
  if (kind_ == Kind::Number) {
    // Floats print as their shortest faithful decimal, so 0.1f reads back as 0.1.
    double n = number_;
    if (std::floor(n) == n && std::abs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", n);
    return buf;
  }
  return ToJsonTree(*this).dump();
}

Value Value::Parse(std::string_view text) {
  try {
    return FromJsonTree(nlohmann::ordered_json::parse(text, nullptr, true, true));
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(e.what());
  }
}
