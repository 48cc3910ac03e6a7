/*
 * Runs a scenario script against the game runtime and turns the outcome into an exit status. Each
 * line is split into words, its first word is looked up in one command table shared by all
 * drivers, and the handler found there gets a ScriptLine whose accessors convert words or throw.
 * Failed expectations are counted and the run goes on, while a thrown error ends it. Values are
 * compared and printed in one form, with object references turned into paths.
 */
#include "platform/script/ScriptDriver.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/runtime/FieldPath.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/script/ScriptDriverCommands.h"

namespace {
// An absolute margin, whatever the size of the numbers: 0.5 matches 0.50005 but not 0.5002.
constexpr double kTolerance = 1e-4;

// The table is built on first use with the built-ins already in it, so a command registered later
// replaces a built-in of the same name, however early Register is called.
ScriptDriver::CommandTable& Commands() {
  static ScriptDriver::CommandTable commands = [] {
    ScriptDriver::CommandTable builtins;
    ScriptDriverCommands::AddBuiltins(builtins);
    return builtins;
  }();
  return commands;
}

// Searches depth first, a parent before its children and the roots in their order. An inactive
// object hides its whole subtree. An unknown type name gives nullptr, just like a type that no
// active object carries.
GameObject* FirstActiveWith(std::string_view typeName) {
  const TypeInfo* type = Runtime::Get().types().Find(typeName);
  if (!type) return nullptr;
  std::function<GameObject*(GameObject*)> walk = [&](GameObject* o) -> GameObject* {
    if (!o->activeInHierarchy()) return nullptr;
    if (o->GetComponent(*type)) return o;
    for (Transform* c : o->transform()->children())
      if (GameObject* g = walk(c->gameObject())) return g;
    return nullptr;
  };
  for (GameObject* r : Runtime::Get().roots())
    if (GameObject* g = walk(r)) return g;
  return nullptr;
}

// A component is shown as the path of the object that carries it.
std::string PathOf(Object* o) {
  if (auto* g = dynamic_cast<GameObject*>(o)) return g->Path();
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->Path();
  return "null";
}

// Refs become paths, so values print the way scene files write them.
Value Printable(const Value& v) {
  // A null reference becomes a null value, so it prints and matches as null.
  if (v.isRef()) return v.asRef() ? Value(PathOf(v.asRef())) : Value();
  if (v.isArray()) {
    Value a = Value::Array();
    for (const auto& i : v.items()) a.Push(Printable(i));
    return a;
  }
  if (v.isObject()) {
    Value o = Value::Object();
    for (const auto& [k, m] : v.members()) o.Set(k, Printable(m));
    return o;
  }
  return v;
}

bool SameValue(const Value& a, const Value& b) {
  // Numbers are settled before the kinds are compared, as the switch below has no case for them.
  if (a.isNumber() && b.isNumber()) return std::abs(a.asNumber() - b.asNumber()) <= kTolerance;
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Value::Kind::Null:
      return true;
    case Value::Kind::Bool:
      return a.asBool() == b.asBool();
    case Value::Kind::String:
      return a.asString() == b.asString();
    case Value::Kind::Array:
      if (a.items().size() != b.items().size()) return false;
      for (size_t i = 0; i < a.items().size(); ++i)
        if (!SameValue(a.items()[i], b.items()[i])) return false;
      return true;
    case Value::Kind::Object:
      if (a.members().size() != b.members().size()) return false;
      for (const auto& [k, m] : a.members()) {
        // The sizes are equal by now, so finding each key of a in b is enough, and key order does
        // not matter.
        const Value* other = b.Find(k);
        if (!other || !SameValue(m, *other)) return false;
      }
      return true;
    default:
      return false;
  }
}
}  // namespace

// ---------------------------------------------------------------- lines

const std::string& ScriptLine::Word(size_t i) const {
  // The message reads words[0], so a line must have at least one word; RunText skips blank lines
  // before it calls a handler.
  if (i >= words.size())
    throw ScriptError("'" + words[0] + "' needs more words (see the command list)");
  return words[i];
}

GameObject* ScriptLine::FindObject(size_t i) const {
  const std::string& path = Word(i);
  return path.starts_with('@') ? FirstActiveWith(path.substr(1)) : Runtime::Get().FindPath(path);
}

GameObject* ScriptLine::Object(size_t i) const {
  GameObject* o = FindObject(i);
  if (!o) {
    const std::string& path = Word(i);
    throw ScriptError(path.starts_with('@') ? "no active object carries " + path.substr(1)
                                            : "no object at '" + path + "'");
  }
  return o;
}

// std::stod stops at the first character it cannot use, so the used length must cover the word:
// "12abc" uses 3 of 6 and is refused. Infinity and NaN parse but are refused too, and an
// out-of-range "1e999" throws and ends in the same ScriptError.
double ScriptLine::Number(size_t i) const {
  const std::string& w = Word(i);
  try {
    size_t used = 0;
    double d = std::stod(w, &used);
    if (used == w.size() && std::isfinite(d)) return d;
  } catch (const std::exception&) {
  }
  throw ScriptError("expected a number, got '" + w + "'");
}

bool ScriptLine::Bool(size_t i) const {
  const std::string& w = Word(i);
  if (w == "true") return true;
  if (w == "false") return false;
  throw ScriptError("expected true or false, got '" + w + "'");
}

// ---------------------------------------------------------------- values

std::string ScriptDriver::Print(const Value& v) {
  // A string on its own prints without quotes; one inside an array or object is printed as part of
  // the JSON.
  Value p = Printable(v);
  if (p.isString()) return p.asString();
  return p.ToJson();
}

Value ScriptDriver::Parse(const std::string& word, const ValueType& type) {
  // Textual types take the word as it stands, without JSON quotes, so the text "null" cannot be
  // given: it means no value.
  if (type.textual) return word == "null" ? Value() : Value(word);
  try {
    return Value::Parse(word);
  } catch (const std::exception&) {
    throw ScriptError("'" + word + "' is not a value for a " + type.name);
  }
}

// A string or path is compared with the raw word, so scripts need no JSON quotes. Anything else is
// parsed as JSON first, and a word that does not parse counts as a mismatch rather than an error.
bool ScriptDriver::Matches(const Value& actual, const std::string& expected) {
  Value a = Printable(actual);
  if (a.isString()) return a.asString() == expected;
  if (a.isNull()) return expected == "null";
  try {
    return SameValue(a, Value::Parse(expected));
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<std::string> ScriptDriver::Split(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // inWord is kept apart from the word's text so that "" yields an empty word. Quotes may also sit
  // inside a word: a"b c"d is the single word ab cd.
  bool quoted = false, inWord = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char ch = line[i];
    if (quoted) {
      if (ch == '"') {
        quoted = false;
      } else if (ch == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else {
        word += ch;
      }
    } else if (ch == '"') {
      quoted = inWord = true;
    } else if (ch == '#') {
      // Outside quotes a # ends the line even in mid-word, so ab#c gives ab.
      break;
    } else if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has unspecified contents, so it is cleared before the next word.
      word.clear();
      inWord = false;
    } else {
      word += ch;
      inWord = true;
    }
  }
  if (quoted) throw ScriptError("a quote is not closed");
  if (inWord) words.push_back(std::move(word));
  return words;
}

// ---------------------------------------------------------------- running

ScriptDriver::ScriptDriver(Hooks hooks) : hooks_(std::move(hooks)) {}

void ScriptDriver::Register(std::string command, Handler handler) {
  Commands().insert_or_assign(std::move(command), std::move(handler));
}

void ScriptDriver::RunFrames(long frames) {
  // Every frame gets the same step, 1/60 s at the default rate, whatever the real time. The rate
  // must not be zero.
  for (long i = 0; i < frames; ++i) Runtime::Get().Frame(1.0 / fps_);
}

int ScriptDriver::Run(const std::filesystem::path& file, std::ostream& out) {
  std::error_code error;
  // On some systems a folder opens like a file and reads as empty, which would pass as a script
  // with no failures. A missing path is not a folder and falls through to the open check.
  if (std::filesystem::is_directory(file, error)) {
    out << "error: the script '" << file.string() << "' is a folder, not a file\n";
    return 2;
  }
  std::ifstream in(file);
  if (!in) {
    out << "error: cannot open the script '" << file.string() << "'\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  return RunText(text.str(), file.parent_path(), out);
}

int ScriptDriver::RunText(const std::string& text, const std::filesystem::path& folder,
                          std::ostream& out) {
  out_ = &out;
  // Editors may start a UTF-8 file with a byte order mark; it is not part of the first word.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                            : text);
  std::string raw;
  int number = 0;
  bool errored = false;
  while (std::getline(lines, raw)) {
    ++number;
    ScriptLine line;
    line.number = number;
    line.folder = folder;
    line.driver = this;
    // The line number is copied, while the counters and the stream are reached by reference. A
    // handler may call this several times, and each call counts.
    line.Expect = [&, number](bool ok, const std::string& expected, const std::string& got) {
      if (ok) {
        ++passed_;
      } else {
        ++failed_;
        out << "line " << number << ": expected " << expected << ", got " << got << "\n";
      }
    };
    try {
      line.words = Split(raw);
      if (line.words.empty()) continue;
      auto it = Commands().find(line.words[0]);
      if (it == Commands().end()) throw ScriptError("unknown command '" + line.words[0] + "'");
      it->second(line);
    } catch (const FieldError& e) {
      out << "line " << number << ": error: " << (e.where.empty() ? "" : e.where + ": ") << e.what()
          << "\n";
      errored = true;
      break;
    } catch (const std::exception& e) {
      out << "line " << number << ": error: " << e.what() << "\n";
      errored = true;
      break;
    }
  }
  // The totals are printed after an error as well. The status is 1 for an error or a failed
  // expectation; Run keeps 2 for a script it could not open.
  out << passed_ << " passed, " << failed_ << " failed\n";
  out.flush();
  return errored || failed_ > 0 ? 1 : 0;
}
