/*
 * Fills the command table with the driver's own commands, grouped by what they touch: stored
 * state, running, objects, log and input. Each handler checks its words, acts on the runtime, and
 * reports through line.Expect or by throwing ScriptError, which ends the run. Commands with
 * sub-commands are ScriptFamily objects that pick a handler by the second word, so their arguments
 * start at word 2, while those of plain commands start at word 1.
 */
#include "platform/script/ScriptDriverCommands.h"

#include <cmath>
#include <ostream>

#include "platform/input/Input.h"
#include "platform/physics/ContactDispatcher.h"
#include "platform/runtime/ClassState.h"
#include "platform/runtime/FieldPath.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Pressable.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/Time.h"
#include "platform/storage/KeyValueStore.h"

namespace {
// The time scale is stored as a float, so 0.1 comes back as about 0.100000001 and an exact
// comparison with the script's double would fail.
constexpr double kTolerance = 1e-4;
// A run must end: one line runs at most this many frames (more than 46 hours at 60 fps).
constexpr long kMostFrames = 10'000'000;
// Both ends are allowed. The lower one keeps the frame step 1/fps finite: steps run from 1 s down
// to 1 ms.
constexpr std::pair<double, double> kFps = {1, 1000};
constexpr std::pair<double, double> kTimeScale = {0, 100};

// Bounds in messages are printed the way script values are; std::to_string would show 1000 as
// 1000.000000.
std::string Bound(double d) {
  return ScriptDriver::Print(Value(d));
}

// Resolves the object paths inside values given to call and set. A path such as prefab:Enemy looks
// up the prefab template Enemy, and any other path is looked up among the runtime's objects.
class ScriptPaths : public ReadContext {
public:
  GameObject* FindObject(std::string_view path) override {
    if (path.starts_with("prefab:")) return Runtime::Get().PrefabTemplate(path.substr(7));
    return Runtime::Get().FindPath(path);
  }
};

// Joins all load errors into one message separated by "; ", so a single script error reports them
// together. An empty list means success.
void ThrowLoadErrors(const std::vector<LoadError>& errors) {
  if (errors.empty()) return;
  std::string all;
  for (const auto& e : errors) all += (all.empty() ? "" : "; ") + e.ToString();
  throw ScriptError(all);
}

// Takes the first collider whose isTrigger matches the preference, or else the object's first
// collider. The preference is therefore no guarantee; only an object with no collider is an error.
Collider* ColliderOn(GameObject* o, bool preferTrigger) {
  auto all = o->GetComponents<Collider>();
  if (all.empty()) throw ScriptError("no collider on '" + o->Path() + "'");
  for (Collider* c : all)
    if (c->isTrigger == preferTrigger) return c;
  return all.front();
}

// ---------------------------------------------------------------- stored state

void AddState(ScriptDriver::CommandTable& table) {
  table["settings"] = [](ScriptLine& line) {
    const std::string& value = line.Word(2);
    Value v;
    // The word is tried as JSON first and kept as text if that fails: 0.5 is stored as a number,
    // en as a string. To store the text 5, the script writes "\"5\"", which reaches here with its
    // inner quotes.
    try {
      v = Value::Parse(value);
    } catch (const std::exception&) {
      v = Value(value);
    }
    Settings::Set(line.Word(1), v);
  };
  table["kv"] = ScriptFamily(
      "kv", {{"set",
              [](ScriptLine& line) {
                KeyValueStore::Instance().SetInt(line.Word(2), ValueAs<int>(line.Number(3)));
              }},
             {"clear", [](ScriptLine&) { KeyValueStore::Instance().DeleteAll(); }},
             {"expect", [](ScriptLine& line) {
                // A missing key reads as 0, so expecting 0 also passes for a key that was never
                // set.
                int got = KeyValueStore::Instance().GetInt(line.Word(2), 0);
                line.Expect(got == ValueAs<int>(line.Number(3)), line.Word(3), std::to_string(got));
              }}});
  // Looks up the declared type of a class-wide value and turns an unknown name into a script
  // error. The set handler needs the type to parse its word.
  auto typeOf = [](const ScriptLine& line) -> const ValueType& {
    const ValueType* type = ClassState::TypeOf(line.Word(2));
    if (!type) throw ScriptError("no class-wide value '" + line.Word(2) + "'");
    return *type;
  };
  table["static"] = ScriptFamily(
      "static", {{"set",
                  [typeOf](ScriptLine& line) {
                    ClassState::Set(line.Word(2), ScriptDriver::Parse(line.Word(3), typeOf(line)));
                  }},
                 {"expect", [typeOf](ScriptLine& line) {
                    // Called only for its check: a misspelt name ends the run here instead of
                    // being compared as a value.
                    typeOf(line);
                    Value got = ClassState::Get(line.Word(2));
                    line.Expect(ScriptDriver::Matches(got, line.Word(3)), line.Word(3),
                                ScriptDriver::Print(got));
                  }}});
}

// ---------------------------------------------------------------- scenes and time

void AddRun(ScriptDriver::CommandTable& table) {
  // The hooks must be filled in by whoever creates the driver; calling an empty std::function
  // throws, which ends the run as an error on this line.
  table["start"] = [](ScriptLine& line) { line.driver->hooks().start(); };
  table["restart"] = [](ScriptLine& line) { line.driver->hooks().restart(); };
  table["load"] = [](ScriptLine& line) { ThrowLoadErrors(Runtime::Get().LoadScene(line.Word(1))); };
  table["load-file"] = [](ScriptLine& line) {
    // Relative names start from the script's own folder, and an absolute one replaces it. The stem
    // passed on below is the file name without its extension, so levels/one.json gives one.
    std::filesystem::path file = line.folder / line.Word(1);
    ThrowLoadErrors(Runtime::Get().LoadSceneFile(file, file.stem().string()));
  };
  table["advance"] = [](ScriptLine& line) {
    double seconds = line.Number(1);
    // The duration is rounded to whole frames: at 60 fps, 0.5 s is 30 frames, 0.01 s is 1 and
    // 0.005 s is none.
    double frames = std::round(seconds * line.driver->fps());
    // The sign is tested on the seconds because a tiny negative duration rounds to zero frames.
    // The limit is tested while the count is still a double, as converting one too large for a
    // long is undefined.
    if (seconds < 0 || frames > kMostFrames)
      throw ScriptError("advance needs a duration of 0 or more, at most " +
                        std::to_string(kMostFrames) + " frames");
    line.driver->RunFrames(long(frames));
  };
  table["frames"] = [](ScriptLine& line) {
    double n = line.Number(1);
    // A fraction is refused here, not rounded as in advance, and the range is checked before the
    // conversion to long.
    if (n < 0 || n != std::floor(n) || n > kMostFrames)
      throw ScriptError("frames needs a whole number from 0 to " + std::to_string(kMostFrames));
    line.driver->RunFrames(long(n));
  };
  table["fps"] = [](ScriptLine& line) {
    double f = line.Number(1);
    if (f < kFps.first || f > kFps.second)
      throw ScriptError("fps is from " + Bound(kFps.first) + " to " + Bound(kFps.second));
    // Applies to the lines that follow: after fps 30, advance 1 runs 30 frames instead of 60.
    line.driver->SetFps(f);
  };
  table["timescale"] = ScriptFamily(
      "timescale", {{"set",
                     [](ScriptLine& line) {
                       double s = line.Number(2);
                       if (s < kTimeScale.first || s > kTimeScale.second)
                         throw ScriptError("a time scale is from " + Bound(kTimeScale.first) +
                                           " to " + Bound(kTimeScale.second));
                       Time::timeScale = float(s);
                     }},
                    {"expect", [](ScriptLine& line) {
                       line.Expect(std::abs(Time::timeScale - line.Number(2)) <= kTolerance,
                                   line.Word(2),
                                   ScriptDriver::Print(Value(double(Time::timeScale))));
                     }}});
  table["scene"] = ScriptFamily("scene", {{"expect", [](ScriptLine& line) {
                                             const std::string& name =
                                                 Runtime::Get().activeSceneName();
                                             line.Expect(name == line.Word(2), line.Word(2), name);
                                           }}});
}

// ---------------------------------------------------------------- objects and fields

void AddObjects(ScriptDriver::CommandTable& table) {
  table["call"] = [](ScriptLine& line) {
    ScriptPaths paths;
    OperationPath op(line.Object(1), line.Word(2));
    const MethodInfo& m = op.method();
    Value arg;
    // The argument has to agree with the operation both ways: a word given to an operation that
    // takes none is an error, and so is a missing one.
    if (line.size() > 3) {
      if (!m.argument) throw ScriptError("'" + line.Word(2) + "' takes no argument");
      arg = ScriptDriver::Parse(line.Word(3), *m.argument);
      // Anything thrown here ends the script, unlike an error inside the operation.
      m.argument->check(arg, paths);
    } else if (m.argument) {
      throw ScriptError("'" + line.Word(2) + "' needs an argument");
    }
    // As a tap would: an error inside the operation is logged and the run goes on.
    op.Call(line.size() > 3 ? &arg : nullptr, paths);
  };
  table["press"] = [](ScriptLine& line) {
    GameObject* o = line.Object(1);
    Pressable* control = nullptr;
    // The first pressable component wins. Each failed cast sets control back to null, so it is
    // null after the loop when none was found.
    for (Component* c : o->components())
      if ((control = dynamic_cast<Pressable*>(c))) break;
    if (!control) throw ScriptError("no Button on '" + o->Path() + "'");
    // A refused press is a script error and ends the run; it is not counted as a failed
    // expectation.
    if (!control->Press())
      throw ScriptError("the Button on '" + o->Path() + "' is not active and interactable");
  };
  table["set"] = [](ScriptLine& line) {
    ScriptPaths paths;
    FieldPath field(line.Object(1), line.Word(2));
    // The field's type decides how the word is read: as plain text for a textual field, as JSON
    // otherwise.
    field.Set(ScriptDriver::Parse(line.Word(3), field.type()), paths);
  };
  table["get"] = [](ScriptLine& line) {
    FieldPath field(line.Object(1), line.Word(2));
    // Echoes the object and field as the script wrote them, so an @ name is not replaced by the
    // path it found. Nothing is counted.
    line.driver->out() << line.Word(1) << " " << line.Word(2) << " = "
                       << ScriptDriver::Print(field.Get()) << "\n";
  };
  table["expect"] = [](ScriptLine& line) {
    // A missing object ends the run here, while active and exists below treat it as an answer.
    FieldPath field(line.Object(1), line.Word(2));
    Value got = field.Get();
    line.Expect(ScriptDriver::Matches(got, line.Word(3)), line.Word(3), ScriptDriver::Print(got));
  };
  table["active"] =
      ScriptFamily("active", {{"expect", [](ScriptLine& line) {
                                 // Read before the lookup, so a word other than true or false is
                                 // an error whatever the object's state.
                                 bool want = line.Bool(3);
                                 GameObject* o = line.FindObject(2);
                                 // A missing object counts as inactive, so expecting false passes
                                 // for it too.
                                 bool got = o && o->activeInHierarchy();
                                 line.Expect(got == want, line.Word(3), got ? "true" : "false");
                               }}});
  table["exists"] =
      ScriptFamily("exists", {{"expect", [](ScriptLine& line) {
                                 bool want = line.Bool(3);
                                 // An @ name finds only active objects, so this gives false when
                                 // every carrier of the component is inactive.
                                 bool got = line.FindObject(2) != nullptr;
                                 line.Expect(got == want, line.Word(3), got ? "true" : "false");
                               }}});
}

// ---------------------------------------------------------------- the log

void AddLog(ScriptDriver::CommandTable& table) {
  // Makes the handler for both forms. The flag is captured by value because the handler outlives
  // this call.
  auto expect = [](bool want) {
    return [want](ScriptLine& line) {
      bool found = Debug::Contains(line.Word(2));
      line.Expect(found == want,
                  (want ? "a log line with \"" : "no log line with \"") + line.Word(2) + "\"",
                  found ? "one" : "none");
    };
  };
  table["log"] = ScriptFamily("log", {{"expect", expect(true)},
                                      {"expect-not", expect(false)},
                                      {"clear", [](ScriptLine&) { Debug::Clear(); }}});
}

// ---------------------------------------------------------------- input and contacts

void AddInput(ScriptDriver::CommandTable& table) {
  auto touch = [](bool begin) {
    return [begin](ScriptLine& line) {
      // Word 2 names the trigger's object and word 3 the one touching it. Each side prefers its
      // own kind of collider but accepts the other if the object has nothing else.
      Collider* trigger = ColliderOn(line.Object(2), true);
      Collider* touching = ColliderOn(line.Object(3), false);
      if (begin)
        ContactDispatcher::Get().BeginTouch(trigger, touching);
      else
        ContactDispatcher::Get().EndTouch(trigger, touching);
    };
  };
  table["trigger"] = ScriptFamily("trigger", {{"enter", touch(true)}, {"exit", touch(false)}});
  auto key = [](bool down) {
    return [down](ScriptLine& line) {
      auto key = Input::Parse(line.Word(2));
      if (!key) throw ScriptError("unknown key '" + line.Word(2) + "'");
      Input::SetKey(*key, down);
    };
  };
  table["key"] = ScriptFamily("key", {{"down", key(true)}, {"up", key(false)}});
  table["pointer"] = [](ScriptLine& line) {
    Input::SetPointer({float(line.Number(1)), float(line.Number(2))});
  };
  auto finger = [](TouchPhase phase) {
    return [phase](ScriptLine& line) {
      // All five words are required, so up needs a position as well.
      if (line.size() != 5) throw ScriptError("touch down|move|up FINGER X Y");
      double id = line.Number(2);
      // The order matters: the range is tested first, so the conversion to int never sees a value
      // it cannot hold. 2.5 passes the range but becomes 2 and is refused.
      if (id < 0 || id > 9 || id != double(int(id)))
        throw ScriptError("a finger is a whole number from 0 to 9, not '" + line.Word(2) + "'");
      // SetTouch reports a phase that does not fit the finger's state, and the message follows
      // from the phase: only down can find the finger already down.
      if (!Input::SetTouch(int(id), phase, {float(line.Number(3)), float(line.Number(4))}))
        throw ScriptError("finger " + line.Word(2) +
                          (phase == TouchPhase::Began ? " is already down" : " is not down"));
    };
  };
  table["touch"] = ScriptFamily("touch", {{"down", finger(TouchPhase::Began)},
                                          {"move", finger(TouchPhase::Moved)},
                                          {"up", finger(TouchPhase::Ended)}});
}

// A window replaces this with its own.
void AddWindow(ScriptDriver::CommandTable& table) {
  // Being in the table, the command fails in a headless run with this explanation rather than as
  // an unknown command.
  table["screenshot"] = [](ScriptLine&) {
    throw ScriptError("screenshot needs a windowed run; this one is headless");
  };
}
}  // namespace

// The name serves only the error message; the order of the sub-commands is the order in which that
// message lists them.
ScriptFamily::ScriptFamily(std::string name,
                           std::vector<std::pair<std::string, ScriptDriver::Handler>> subs)
    : name_(std::move(name)), subs_(std::move(subs)) {}

// The handler receives the whole line, not the rest after the sub-command. An unknown word is
// answered with the choices: kv get gives "kv set|clear|expect, not 'get'". A line with the family
// name alone already fails in Word(1).
void ScriptFamily::operator()(ScriptLine& line) const {
  const std::string& sub = line.Word(1);
  for (const auto& [word, handler] : subs_)
    if (word == sub) return handler(line);
  std::string names;
  for (const auto& [word, handler] : subs_) names += (names.empty() ? "" : "|") + word;
  throw ScriptError(name_ + " " + names + ", not '" + sub + "'");
}

// Runs while the shared command table is being initialised, so nothing called from here may use
// ScriptDriver::Register: that would re-enter the unfinished static, which is undefined. New
// built-ins go straight into the table passed in.
void ScriptDriverCommands::AddBuiltins(ScriptDriver::CommandTable& table) {
  AddState(table);
  AddRun(table);
  AddObjects(table);
  AddLog(table);
  AddInput(table);
  AddWindow(table);
}
