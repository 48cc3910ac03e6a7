// Value.h — a small document tree: what scene files, prefabs and script lines hold, and what
// reflection reads fields from and writes them to. Copies share their arrays and objects until
// one of them changes, so that copying a prefab's tree to merge an instance into it is cheap.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Object.h"

class Value {
public:
  enum class Kind { Null, Bool, Number, String, Array, Object, Ref };

  Value() = default;
  Value(bool b) : kind_(Kind::Bool), number_(b ? 1 : 0) {}
  Value(int n) : kind_(Kind::Number), number_(n) {}
  Value(double n) : kind_(Kind::Number), number_(n) {}
  Value(float n) : kind_(Kind::Number), number_(n) {}
  Value(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
  Value(const char* s) : kind_(Kind::String), string_(s) {}
  static Value Array(std::vector<Value> items = {});
  static Value Object();
  static Value Ref(::Object* target);  // a live object, used when copying objects

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }
  bool isRef() const { return kind_ == Kind::Ref; }

  bool asBool() const { return number_ != 0; }
  double asNumber() const { return number_; }
  const std::string& asString() const { return string_; }
  ::Object* asRef() const { return ref_.get(); }

  using Members = std::vector<std::pair<std::string, Value>>;
  const std::vector<Value>& items() const;
  std::vector<Value>& items();  // this value's own, no longer shared
  void Push(Value v) { items().push_back(std::move(v)); }

  const Members& members() const;
  const Value* Find(std::string_view key) const;
  Value* Find(std::string_view key);
  void Set(std::string key, Value v);  // replaces an existing member, keeps order
  void Erase(std::string_view key);
  // Whether both are copies of one object, its members still shared.
  bool Shares(const Value& other) const { return members_ && members_ == other.members_; }

  std::string KindName() const;  // "a number", "a string", ... for error messages

  // Text as in scene files (JSON); Parse allows comments and throws std::runtime_error with
  // the position of a syntax error, or when arrays and objects nest deeper than kMaxDepth.
  // A key given twice keeps its first place and its last value.
  std::string ToJson() const;
  static Value Parse(std::string_view text);
  static constexpr size_t kMaxDepth = 128;

private:
  friend class ValueReader;
  Kind kind_ = Kind::Null;
  double number_ = 0;
  std::string string_;
  Members& OwnMembers();

  std::shared_ptr<std::vector<Value>> items_;  // null while empty
  std::shared_ptr<Members> members_;
  ObjectRef<::Object> ref_;
};
