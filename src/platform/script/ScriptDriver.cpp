#include "platform/script/ScriptDriver.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/input/Input.h"
#include "platform/physics/ContactDispatcher.h"
#include "platform/runtime/ClassState.h"
#include "platform/runtime/FieldPath.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Pressable.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/storage/KeyValueStore.h"

namespace {
constexpr double kTolerance = 1e-4;

std::map<std::string, ScriptDriver::Handler>& Commands() {
  static std::map<std::string, ScriptDriver::Handler> commands;
  return commands;
}

class ScriptPaths : public ReadContext {
public:
  GameObject* FindObject(std::string_view path) override {
    if (path.starts_with("prefab:")) return Runtime::Get().PrefabTemplate(path.substr(7));
    return Runtime::Get().FindPath(path);
  }
};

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

Collider* ColliderOn(GameObject* o, bool preferTrigger) {
  auto all = o->GetComponents<Collider>();
  if (all.empty()) throw ScriptError("no collider on '" + o->Path() + "'");
  for (Collider* c : all)
    if (c->isTrigger == preferTrigger) return c;
  return all.front();
}

std::string PathOf(Object* o) {
  if (auto* g = dynamic_cast<GameObject*>(o)) return g->Path();
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->Path();
  return "null";
}

// Refs become paths, so values print the way scene files write them.
Value Printable(const Value& v) {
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
  if (i >= words.size())
    throw ScriptError("'" + words[0] + "' needs more words (see the command list)");
  return words[i];
}

GameObject* ScriptLine::Object(size_t i) const {
  const std::string& path = Word(i);
  GameObject* o =
      path.starts_with('@') ? FirstActiveWith(path.substr(1)) : Runtime::Get().FindPath(path);
  if (!o) {
    throw ScriptError(path.starts_with('@') ? "no active object carries " + path.substr(1)
                                            : "no object at '" + path + "'");
  }
  return o;
}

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
  Value p = Printable(v);
  if (p.isString()) return p.asString();
  return p.ToJson();
}

Value ScriptDriver::Parse(const std::string& word, const ValueType& type) {
  if (type.textual) return word == "null" ? Value() : Value(word);
  try {
    return Value::Parse(word);
  } catch (const std::exception&) {
    throw ScriptError("'" + word + "' is not a value for a " + type.name);
  }
}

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
      break;
    } else if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (inWord) words.push_back(std::move(word));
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
  Commands()[std::move(command)] = std::move(handler);
}

void ScriptDriver::RunFrames(long frames) {
  for (long i = 0; i < frames; ++i) Runtime::Get().Frame(1.0 / fps_);
}

int ScriptDriver::Run(const std::filesystem::path& file, std::ostream& out) {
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
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  bool errored = false;
  while (std::getline(lines, raw)) {
    ++number;
    ScriptLine line;
    line.number = number;
    line.folder = folder;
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
      if (it != Commands().end()) {
        it->second(line);
      } else {
        Builtin(line);
      }
    } catch (const ScriptError& e) {
      out << "line " << number << ": error: " << e.what() << "\n";
      errored = true;
      break;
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
  out << passed_ << " passed, " << failed_ << " failed\n";
  out.flush();
  return errored || failed_ > 0 ? 1 : 0;
}

void ScriptDriver::Builtin(ScriptLine& line) {
  Runtime& rt = Runtime::Get();
  const std::string& cmd = line.words[0];
  auto sub = [&] { return line.Word(1); };
  ScriptPaths paths;
  auto loadErrors = [](const std::vector<LoadError>& errors) {
    if (errors.empty()) return;
    std::string all;
    for (const auto& e : errors) all += (all.empty() ? "" : "; ") + e.ToString();
    throw ScriptError(all);
  };

  if (cmd == "settings") {
    const std::string& value = line.Word(2);
    Value v;
    try {
      v = Value::Parse(value);
    } catch (const std::exception&) {
      v = Value(value);
    }
    Settings::Set(line.Word(1), v);
  } else if (cmd == "kv") {
    KeyValueStore& kv = KeyValueStore::Instance();
    if (sub() == "set") {
      kv.SetInt(line.Word(2), int(line.Number(3)));
    } else if (sub() == "clear") {
      kv.DeleteAll();
    } else if (sub() == "expect") {
      int got = kv.GetInt(line.Word(2), 0);
      line.Expect(got == int(line.Number(3)), line.Word(3), std::to_string(got));
    } else {
      throw ScriptError("kv set|clear|expect, not '" + sub() + "'");
    }
  } else if (cmd == "static") {
    const std::string& name = line.Word(2);
    const ValueType* type = ClassState::TypeOf(name);
    if (!type) throw ScriptError("no class-wide value '" + name + "'");
    if (sub() == "set") {
      ClassState::Set(name, Parse(line.Word(3), *type));
    } else if (sub() == "expect") {
      Value got = ClassState::Get(name);
      line.Expect(Matches(got, line.Word(3)), line.Word(3), Print(got));
    } else {
      throw ScriptError("static set|expect, not '" + sub() + "'");
    }
  } else if (cmd == "start") {
    hooks_.start();
  } else if (cmd == "restart") {
    hooks_.restart();
  } else if (cmd == "load") {
    loadErrors(rt.LoadScene(line.Word(1)));
  } else if (cmd == "load-file") {
    std::filesystem::path file = line.folder / line.Word(1);
    loadErrors(rt.LoadSceneFile(file, file.stem().string()));
  } else if (cmd == "advance") {
    double seconds = line.Number(1);
    if (seconds < 0) throw ScriptError("advance needs a duration of 0 or more");
    RunFrames(std::lround(seconds * fps_));
  } else if (cmd == "frames") {
    double n = line.Number(1);
    if (n < 0 || n != std::floor(n)) throw ScriptError("frames needs a whole number");
    RunFrames(long(n));
  } else if (cmd == "fps") {
    double f = line.Number(1);
    if (f <= 0 || f > 10000) throw ScriptError("fps must be above 0");
    fps_ = f;
  } else if (cmd == "timescale") {
    if (sub() == "set") {
      double s = line.Number(2);
      if (s < 0) throw ScriptError("a time scale is 0 or more");
      Time::timeScale = float(s);
    } else if (sub() == "expect") {
      line.Expect(std::abs(Time::timeScale - line.Number(2)) <= kTolerance, line.Word(2),
                  Print(Value(double(Time::timeScale))));
    } else {
      throw ScriptError("timescale set|expect, not '" + sub() + "'");
    }
  } else if (cmd == "scene") {
    if (sub() != "expect") throw ScriptError("scene expect NAME");
    line.Expect(rt.activeSceneName() == line.Word(2), line.Word(2), rt.activeSceneName());
  } else if (cmd == "call") {
    OperationPath op(line.Object(1), line.Word(2));
    const MethodInfo& m = op.method();
    Value arg;
    if (line.size() > 3) {
      if (!m.argument) throw ScriptError("'" + line.Word(2) + "' takes no argument");
      arg = Parse(line.Word(3), *m.argument);
      m.argument->check(arg, paths);
    } else if (m.argument) {
      throw ScriptError("'" + line.Word(2) + "' needs an argument");
    }
    // As a tap would: an error inside the operation is logged and the run goes on.
    op.Call(line.size() > 3 ? &arg : nullptr, paths);
  } else if (cmd == "press") {
    GameObject* o = line.Object(1);
    Pressable* control = nullptr;
    for (Component* c : o->components())
      if ((control = dynamic_cast<Pressable*>(c))) break;
    if (!control) throw ScriptError("no Button on '" + o->Path() + "'");
    if (!control->Press())
      throw ScriptError("the Button on '" + o->Path() + "' is not active and interactable");
  } else if (cmd == "set") {
    FieldPath field(line.Object(1), line.Word(2));
    field.Set(Parse(line.Word(3), field.type()), paths);
  } else if (cmd == "get") {
    FieldPath field(line.Object(1), line.Word(2));
    *out_ << line.Word(1) << " " << line.Word(2) << " = " << Print(field.Get()) << "\n";
  } else if (cmd == "expect") {
    FieldPath field(line.Object(1), line.Word(2));
    Value got = field.Get();
    line.Expect(Matches(got, line.Word(3)), line.Word(3), Print(got));
  } else if (cmd == "active" || cmd == "exists") {
    if (sub() != "expect") throw ScriptError(cmd + " expect PATH true|false");
    bool want = line.Bool(3);
    GameObject* o = line.Word(2).starts_with('@') ? FirstActiveWith(line.Word(2).substr(1))
                                                  : rt.FindPath(line.Word(2));
    bool got = cmd == "exists" ? o != nullptr : o && o->activeInHierarchy();
    line.Expect(got == want, line.Word(3), got ? "true" : "false");
  } else if (cmd == "log") {
    if (sub() == "clear") {
      Debug::Clear();
    } else if (sub() == "expect" || sub() == "expect-not") {
      bool found = Debug::Contains(line.Word(2));
      bool want = sub() == "expect";
      line.Expect(found == want,
                  (want ? "a log line with \"" : "no log line with \"") + line.Word(2) + "\"",
                  found ? "one" : "none");
    } else {
      throw ScriptError("log expect|expect-not|clear, not '" + sub() + "'");
    }
  } else if (cmd == "trigger") {
    GameObject* volume = line.Object(2);
    GameObject* other = line.Object(3);
    Collider* trigger = ColliderOn(volume, true);
    Collider* touching = ColliderOn(other, false);
    if (sub() == "enter") {
      ContactDispatcher::Get().BeginTouch(trigger, touching);
    } else if (sub() == "exit") {
      ContactDispatcher::Get().EndTouch(trigger, touching);
    } else {
      throw ScriptError("trigger enter|exit, not '" + sub() + "'");
    }
  } else if (cmd == "key") {
    auto key = Input::Parse(line.Word(2));
    if (!key) throw ScriptError("unknown key '" + line.Word(2) + "'");
    if (sub() != "down" && sub() != "up") throw ScriptError("key down|up NAME");
    Input::SetKey(*key, sub() == "down");
  } else if (cmd == "pointer") {
    Input::SetPointer({float(line.Number(1)), float(line.Number(2))});
  } else if (cmd == "screenshot") {
    throw ScriptError("screenshot needs a windowed run; this one is headless");
  } else {
    throw ScriptError("unknown command '" + cmd + "'");
  }
}
