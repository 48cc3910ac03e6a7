/*
 * Holds the document tree and turns it into JSON text and back. Copies of a value share their
 * arrays and members; code that wants to write goes through Own, which first gives the value
 * storage of its own. Parse hands the text to a ValueReader, which descends recursively, gathers
 * children on two stacks shared by all levels and moves them into each container once it closes.
 * ToJson goes the other way, through a JSON library tree for anything but a lone number.
 */
#include "platform/runtime/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

namespace {
// Copy on write: makes empty storage if there is none, copies it if another value shares it, and
// otherwise returns it as it is. The copy is one level deep, so nested arrays and objects stay
// shared until they are written in turn. Don't keep the reference across a copy of the value: a
// write through it would then show in both.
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
  // An empty array keeps a null pointer, which the const items() reads as an empty list.
  if (!items.empty()) v.items_ = std::make_shared<std::vector<Value>>(std::move(items));
  return v;
}

const std::vector<Value>& Value::items() const {
  static const std::vector<Value> none;
  return items_ ? *items_ : none;
}

// Picked for any non-const Value, even if the caller only reads, and it then unshares the array.
// Loop over a const reference to avoid the copy.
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

// The leading :: picks the engine's Object class; inside Value the plain name means the factory
// function above.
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
  // Searches the shared members and takes its own copy only on a hit, so a miss costs no copy. The
  // index still fits after the copy, which keeps the order. The pointer returned is good only
  // until members are added or removed.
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
  // Adding a member makes the value an object, whatever kind it was before.
  kind_ = Kind::Object;
  OwnMembers().emplace_back(std::move(key), std::move(v));
}

void Value::Erase(std::string_view key) {
  // Looks first, so that erasing a key that isn't there leaves shared members shared.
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
    // A live object has no form in the text, so a reference is written as null.
    case Value::Kind::Ref:
      return nullptr;
    case Value::Kind::Bool:
      return v.asBool();
    case Value::Kind::Number: {
      double n = v.asNumber();
      // Whole numbers are written without a fraction, 2.0 as 2. Below 1e15 a double holds whole
      // numbers exactly and the cast fits easily in a long long.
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
      // The ordered type keeps members in the order they have here; the library's default object
      // would sort them by key.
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
    // Seven significant digits hide the tail a float gains when widened: 0.1f is held as about
    // 0.100000001 and prints as 0.1.
    std::snprintf(buf, sizeof buf, "%.7g", n);
    return buf;
  }
  return ToJsonTree(*this).dump();
}

// Reads JSON text (comments allowed) straight into values, in one pass over the text.
class ValueReader {
public:
  // Keeps pointers into the text rather than a copy, so the text must outlive the reader.
  explicit ValueReader(std::string_view text)
      : begin_(text.data()), at_(text.data()), end_(text.data() + text.size()) {}

  Value Document() {
    // A byte order mark is not part of the document.
    if (end_ - at_ >= 3 && std::string_view(at_, 3) == "\xEF\xBB\xBF") at_ += 3;
    Value root = Read(0);
    SkipSpace();
    if (at_ != end_) Fail("expected the end of the text after the document's value");
    return root;
  }

private:
  // Objects this large find repeated keys through an index; smaller ones by a scan.
  static constexpr size_t kIndexedMembers = 16;

  [[noreturn]] void Fail(const std::string& what) const {
    size_t line = 1, column = 1;
    for (const char* c = begin_; c < at_; ++c) {
      if (*c == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw std::runtime_error("parse error at line " + std::to_string(line) + ", column " +
                             std::to_string(column) + ": " + what);
  }
  [[noreturn]] void Unexpected(const char* expected) const {
    // The end is tested first, since there is no byte to show there.
    if (at_ == end_) Fail(std::string("unexpected end of the text; expected ") + expected);
    const auto c = static_cast<unsigned char>(*at_);
    char shown[16];
    if (c >= 0x20 && c < 0x7f) {
      std::snprintf(shown, sizeof shown, "'%c'", c);
    } else {
      std::snprintf(shown, sizeof shown, "byte 0x%02X", c);
    }
    Fail(std::string("unexpected ") + shown + "; expected " + expected);
  }

  void SkipSpace() {
    while (at_ != end_) {
      const char c = *at_;
      if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        ++at_;
      } else if (c == '/' && end_ - at_ >= 2 && at_[1] == '/') {
        while (at_ != end_ && *at_ != '\n') ++at_;
      } else if (c == '/' && end_ - at_ >= 2 && at_[1] == '*') {
        const char* close = static_cast<const char*>(memmem(at_ + 2, end_ - at_ - 2, "*/", 2));
        if (!close) Fail("a comment opened with /* is never closed");
        at_ = close + 2;
      } else {
        return;
      }
    }
  }

  // Chooses by the first character alone; anything unrecognized goes to ReadNumber, which reports
  // it as not being a value. depth is the number of containers around this value.
  Value Read(size_t depth) {
    SkipSpace();
    if (at_ == end_) Unexpected("a value");
    switch (*at_) {
      case '{':
        return ReadObject(depth);
      case '[':
        return ReadArray(depth);
      case '"':
        return Value(ReadString());
      case 't':
        return Literal("true", Value(true));
      case 'f':
        return Literal("false", Value(false));
      case 'n':
        return Literal("null", Value());
      default:
        return ReadNumber();
    }
  }

  // Checks only the word itself. In "truex" the x is left over and refused by whoever reads next,
  // a container or Document.
  Value Literal(std::string_view word, Value v) {
    if (size_t(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
      Unexpected("a value");
    at_ += word.size();
    return v;
  }

  // At an opening bracket: whether the container closes at once, empty.
  bool Closes(char close) {
    SkipSpace();
    if (at_ == end_ || *at_ != close) return false;
    ++at_;
    return true;
  }
  // After an item: whether the container closes, or a comma brings another item.
  bool EndsAfterItem(char close, const char* expected) {
    SkipSpace();
    // Steps past the comma or bracket either way. After a comma the caller must read another item,
    // so a trailing comma as in [1,] is an error.
    if (at_ != end_ && (*at_ == ',' || *at_ == close)) return *at_++ == close;
    Unexpected(expected);
  }

  void Open(size_t depth) {
    // The outermost container has depth 0, so 128 nested levels pass and the 129th throws. The
    // limit also bounds the recursion of Read.
    if (depth >= Value::kMaxDepth)
      throw std::runtime_error("arrays and objects nest deeper than " +
                               std::to_string(Value::kMaxDepth) + " levels");
    ++at_;
  }

  // Items and members gather on one stack shared by every level, and each array or object
  // takes its own exactly once it is complete: one allocation each, not one per doubling.
  Value ReadArray(size_t depth) {
    Open(depth);
    Value array = Value::Array();
    if (Closes(']')) return array;
    // Everything from base up belongs to this array, because an inner array cuts the stack back to
    // its own base before returning. For [1,[2,3]], the outer base is 0 and the inner one 1; the
    // inner array takes 2 and 3, and the outer is left with two items.
    const size_t base = items_.size();
    do {
      items_.push_back(Read(depth + 1));
    } while (!EndsAfterItem(']', "',' or ']'"));
    array.items_ = std::make_shared<std::vector<Value>>(
        std::make_move_iterator(items_.begin() + base), std::make_move_iterator(items_.end()));
    // Drops the moved-from items but keeps the stack's capacity for the arrays that follow.
    items_.resize(base);
    return array;
  }

  Value ReadObject(size_t depth) {
    Open(depth);
    Value object = Value::Object();
    if (Closes('}')) return object;
    // Works as in ReadArray: members of enclosing objects lie below base and must not be touched.
    const size_t base = members_.size();
    std::unordered_map<std::string, size_t> index;  // keys to places, for large objects
    do {
      SkipSpace();
      if (at_ == end_ || *at_ != '"') Unexpected("a string, the name of a member");
      std::string key = ReadString();
      SkipSpace();
      if (at_ == end_ || *at_ != ':') Unexpected("':'");
      ++at_;
      Value v = Read(depth + 1);
      // Repeated keys are looked for only after the value is read, because nested objects push
      // onto members_ too and may move its storage, which would leave an earlier pointer dangling.
      const size_t count = members_.size() - base;
      Value* existing = nullptr;
      if (count < kIndexedMembers) {
        for (size_t i = base; i < members_.size() && !existing; ++i)
          if (members_[i].first == key) existing = &members_[i].second;
      } else {
        // Built on reaching the 17th member, from the 16 already held, and kept up by the emplace
        // below from then on. Places are positions in the whole stack, not counted from base.
        if (index.empty())
          for (size_t i = base; i < members_.size(); ++i) index.emplace(members_[i].first, i);
        // The index takes a copy of the key, since the original is moved into members_ below. If
        // the key is known, emplace changes nothing and yields its earlier place.
        auto [it, added] = index.emplace(key, members_.size());
        if (!added) existing = &members_[it->second].second;
      }
      if (existing) {
        *existing = std::move(v);
      } else {
        members_.emplace_back(std::move(key), std::move(v));
      }
    } while (!EndsAfterItem('}', "',' or '}'"));
    object.members_ = std::make_shared<Value::Members>(
        std::make_move_iterator(members_.begin() + base), std::make_move_iterator(members_.end()));
    members_.resize(base);
    return object;
  }

  // Leaves at_ just past the fourth digit. Each digit shifts the code by four bits: 00e9 goes 0,
  // 0, 0xE, 0xE9.
  unsigned Hex4() {
    if (end_ - at_ < 4) Fail("a \\u escape needs four hexadecimal digits");
    unsigned code = 0;
    for (int i = 0; i < 4; ++i, ++at_) {
      const char c = *at_;
      code <<= 4;
      if (c >= '0' && c <= '9') {
        code |= unsigned(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        code |= unsigned(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        code |= unsigned(c - 'A' + 10);
      } else {
        Fail("a \\u escape needs four hexadecimal digits");
      }
    }
    return code;
  }

  void Escape(std::string& out) {
    ++at_;  // the backslash
    if (at_ == end_) Unexpected("an escaped character");
    static constexpr std::string_view kEscaped = "\"\\/bfnrt", kMeant = "\"\\/\b\f\n\r\t";
    // The two strings match position by position: n is at index 5 in the first, and the newline at
    // index 5 in the second.
    if (size_t i = kEscaped.find(*at_); i != std::string_view::npos) {
      out += kMeant[i];
      ++at_;
      return;
    }
    if (*at_ != 'u') Unexpected("one of \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u after a backslash");
    ++at_;
    unsigned code = Hex4();
    // Surrogates are meaningful only as a high and low pair, and either half alone has no valid
    // UTF-8 form.
    if (code >= 0xDC00 && code <= 0xDFFF) Fail("a \\u escape holds a lone low surrogate");
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u')
        Fail("a high surrogate must be followed by a \\u escape of a low one");
      at_ += 2;
      const unsigned low = Hex4();
      if (low < 0xDC00 || low > 0xDFFF)
        Fail("a high surrogate must be followed by a \\u escape of a low one");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    // Written as UTF-8, in one to four bytes by size. 0xE9 takes two: 0xC0 | 3 = 0xC3, then 0x80 |
    // 0x29 = 0xA9.
    if (code < 0x80) {
      out += char(code);
    } else if (code < 0x800) {
      out += char(0xC0 | (code >> 6));
      out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += char(0xE0 | (code >> 12));
      out += char(0x80 | ((code >> 6) & 0x3F));
      out += char(0x80 | (code & 0x3F));
    } else {
      out += char(0xF0 | (code >> 18));
      out += char(0x80 | ((code >> 12) & 0x3F));
      out += char(0x80 | ((code >> 6) & 0x3F));
      out += char(0x80 | (code & 0x3F));
    }
  }

  // One UTF-8 sequence of two to four bytes, checked as the standard defines it.
  void Utf8() {
    const auto lead = static_cast<unsigned char>(*at_);
    int more = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      // The narrowed ranges of the second byte refuse what the lead byte alone can't: after 0xE0
      // and 0xF0, forms longer than needed; after 0xED, surrogates; after 0xF4, codes above
      // 0x10FFFF.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      Fail("a string holds bytes that are not UTF-8");
    }
    // The lead byte counts too, so more + 1 bytes must be left before any is read.
    if (end_ - at_ <= more) Fail("a string holds bytes that are not UTF-8");
    for (int i = 1; i <= more; ++i) {
      const auto b = static_cast<unsigned char>(at_[i]);
      if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF))
        Fail("a string holds bytes that are not UTF-8");
    }
    // Only steps over the sequence; ReadString copies the bytes along with the run around them.
    at_ += more + 1;
  }

  std::string ReadString() {
    ++at_;  // the opening quote
    std::string out;
    // Start of the stretch not yet copied. Plain text is appended in one piece when an escape or
    // the closing quote ends it, and after an escape a new run begins.
    const char* run = at_;
    for (;;) {
      if (at_ == end_) Fail("a string is never closed");
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        out.append(run, at_);
        ++at_;
        return out;
      }
      if (c == '\\') {
        out.append(run, at_);
        Escape(out);
        run = at_;
      } else if (c < 0x20) {
        // This includes a raw line break, so a string can't span lines.
        Fail("a control character in a string must be escaped");
      } else if (c >= 0x80) {
        Utf8();
      } else {
        ++at_;
      }
    }
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  Value ReadNumber() {
    const char* start = at_;
    const char* p = at_;
    if (p != end_ && *p == '-') ++p;
    if (p == end_ || !Digit(*p)) Unexpected("a value");
    // A leading zero stands alone: in 012 the number ends after the 0, and the 1 is refused by
    // whoever reads next.
    if (*p == '0') {
      ++p;
    } else {
      while (p != end_ && Digit(*p)) ++p;
    }
    bool whole = true;
    if (p != end_ && *p == '.') {
      whole = false;
      ++p;
      // Moves at_ up so that the error points at the missing digit rather than at the start of the
      // number.
      at_ = p;
      if (p == end_ || !Digit(*p)) Unexpected("a digit after the decimal point");
      while (p != end_ && Digit(*p)) ++p;
    }
    if (p != end_ && (*p == 'e' || *p == 'E')) {
      whole = false;
      ++p;
      if (p != end_ && (*p == '+' || *p == '-')) ++p;
      at_ = p;
      if (p == end_ || !Digit(*p)) Unexpected("a digit in the exponent");
      while (p != end_ && Digit(*p)) ++p;
    }
    at_ = p;
    // Whole numbers read as integers first, so that -0 is zero as in every other reader.
    if (whole) {
      long long n = 0;
      // A whole number too long for a long long fails here and is read as a double below.
      if (std::from_chars(start, p, n).ec == std::errc()) return Value(double(n));
    }
    double d = 0;
    const auto [end, ec] = std::from_chars(start, p, d);
    // The same code is given for numbers too large and too small. Too large is an error, while too
    // small becomes zero with its sign kept, so -1e-400 reads as -0.
    if (ec == std::errc::result_out_of_range) {
      if (Overflows(start, p))
        throw std::runtime_error("number overflow parsing '" + std::string(start, p) + "'");
      d = *start == '-' ? -0.0 : 0.0;
    }
    return Value(d);
  }

  // Out of range either way: too large (a decimal exponent above 0) or too small.
  static bool Overflows(const char* start, const char* end) {
    // order places the first nonzero digit relative to the decimal point: 3 for 123.4, -2 for
    // 0.001. Adding the exponent gives the size: 0.001e400 comes to 398, too large, and 1e-400 to
    // 1 - 400 = -399, too small.
    long long order = 0;
    bool seen = false, fraction = false;
    const char* p = start;
    for (; p != end && *p != 'e' && *p != 'E'; ++p) {
      if (*p == '.') {
        fraction = true;
      } else if (Digit(*p)) {
        if (*p != '0') seen = true;
        if (seen && !fraction) ++order;
        if (!seen && fraction) --order;
      }
    }
    long long exponent = 0;
    if (p != end) {
      ++p;
      const bool negative = *p == '-';
      if (*p == '+' || *p == '-') ++p;
      // The cap keeps a very long exponent from overflowing the sum, and is still far beyond what
      // a double can reach.
      for (; p != end; ++p) exponent = std::min(exponent * 10 + (*p - '0'), 100000LL);
      if (negative) exponent = -exponent;
    }
    return order + exponent > 0;
  }

  const char* begin_;
  const char* at_;
  const char* end_;
  std::vector<Value> items_;
  Value::Members members_;
};

// The reader lives only for this call. Strings are copied out of the text, so the result doesn't
// depend on it afterwards.
Value Value::Parse(std::string_view text) {
  return ValueReader(text).Document();
}
