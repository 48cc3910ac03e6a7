#include "platform/runtime/Value.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

namespace {
template <class T>
T& Own(std::shared_ptr<T>& shared) {
  if (!shared) {
    shared = std::make_shared<T>();
  } else if (shared.use_count() > 1) {
    shared = std::make_shared<T>(*shared);
  }
  return *shared;
}
}  // namespace

Value Value::Array(std::vector<Value> items) {
  Value v;
  v.kind_ = Kind::Array;
  if (!items.empty()) v.items_ = std::make_shared<std::vector<Value>>(std::move(items));
  return v;
}

const std::vector<Value>& Value::items() const {
  static const std::vector<Value> none;
  return items_ ? *items_ : none;
}

std::vector<Value>& Value::items() {
  return Own(items_);
}

const Value::Members& Value::members() const {
  static const Members none;
  return members_ ? *members_ : none;
}

Value::Members& Value::OwnMembers() {
  return Own(members_);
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
  for (const auto& [k, v] : members())
    if (k == key) return &v;
  return nullptr;
}

Value* Value::Find(std::string_view key) {
  const Members& mine = members();
  for (size_t i = 0; i < mine.size(); ++i)
    if (mine[i].first == key) return &OwnMembers()[i].second;
  return nullptr;
}

void Value::Set(std::string key, Value v) {
  if (Value* existing = Find(key)) {
    *existing = std::move(v);
    return;
  }
  kind_ = Kind::Object;
  OwnMembers().emplace_back(std::move(key), std::move(v));
}

void Value::Erase(std::string_view key) {
  if (Find(key)) std::erase_if(OwnMembers(), [&](const auto& m) { return m.first == key; });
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

// Builds values straight from the parser's events, with no document tree in between.
class ValueReader : public nlohmann::json::json_sax_t {
public:
  Value root;
  std::string error;

  bool null() override { return Add({}); }
  bool boolean(bool b) override { return Add(Value(b)); }
  bool number_integer(number_integer_t n) override { return Add(Value(double(n))); }
  bool number_unsigned(number_unsigned_t n) override { return Add(Value(double(n))); }
  bool number_float(number_float_t n, const string_t&) override { return Add(Value(n)); }
  bool string(string_t& s) override { return Add(Value(std::move(s))); }
  bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) override { return Open(Value::Object()); }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Value::Array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    return Fail(e.what());
  }

private:
  // Objects this large find repeated keys through an index; smaller ones by a scan.
  static constexpr size_t kIndexedMembers = 16;
  struct Container {
    Value* value;
    std::unordered_map<std::string, size_t> index;
  };

  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }

  bool Add(Value v) {
    Place(std::move(v));
    return true;
  }
  Value* Place(Value v) {
    if (open_.empty()) {
      root = std::move(v);
      return &root;
    }
    Container& c = open_.back();
    if (c.value->isArray()) return &c.value->items().emplace_back(std::move(v));
    auto& members = c.value->OwnMembers();
    if (members.size() < kIndexedMembers) {
      for (auto& [k, existing] : members)
        if (k == key_) return &(existing = std::move(v));
    } else {
      if (c.index.empty())
        for (size_t i = 0; i < members.size(); ++i) c.index.emplace(members[i].first, i);
      auto [it, added] = c.index.emplace(key_, members.size());
      if (!added) return &(members[it->second].second = std::move(v));
    }
    return &members.emplace_back(std::move(key_), std::move(v)).second;
  }

  bool Open(Value container) {
    if (open_.size() >= Value::kMaxDepth)
      return Fail("arrays and objects nest deeper than " + std::to_string(Value::kMaxDepth) +
                  " levels");
    open_.push_back({Place(std::move(container)), {}});
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  std::vector<Container> open_;
  std::string key_;
};

Value Value::Parse(std::string_view text) {
  ValueReader reader;
  if (!nlohmann::json::sax_parse(text, &reader, nlohmann::json::input_format_t::json, true, true))
    throw std::runtime_error(reader.error);
  return std::move(reader.root);
}
