/*
 * Builds object trees from scene and prefab JSON, and copies trees that already exist. A build
 * runs in two passes: BuildObject makes objects and components and queues their fields in
 * pending_, then ApplyFields sets those fields once the tree stands, so that a field can refer to
 * an object built later. Prefabs come through Prefab, which expands them, and PlanOf, which turns
 * an expansion into checked nodes that Stamp writes out. What a plan cannot hold goes the slower
 * way through BuildObject, which reports the problems. Expansions and plans outlive a build in
 * Runtime::ParsedFile and are reused while the file's text and expansion counts still match.
 */
#include "platform/runtime/SceneBuilder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "platform/runtime/Transform.h"

// Found in one pass over the object's members.
struct SceneBuilder::ObjectEntries {
  // Null means the entry is absent. The pointers lead into the Value given to the constructor, so
  // that Value must stay alive and unchanged while these are read.
  const Value *name = nullptr, *tag = nullptr, *active = nullptr, *position = nullptr,
              *rotation = nullptr, *scale = nullptr, *components = nullptr, *children = nullptr,
              *prefab = nullptr;
  std::vector<const std::string*> unknown;

  explicit ObjectEntries(const Value& entry) {
    for (const auto& [key, v] : entry.members()) {
      if (const Value** slot = Slot(key)) {
        *slot = &v;
      } else {
        unknown.push_back(&key);
      }
    }
  }
  // An instance's own entries take the place of its prefab's.
  void Over(const ObjectEntries& instance) {
    // Components and children are left out: BuildObject layers entries this way just when the
    // instance has neither, and goes through Merge otherwise. With a prefab that has a tag and a
    // position and an instance that has a position, the prefab's tag stays.
    for (auto [mine, theirs] : {std::pair{&name, instance.name},
                                {&tag, instance.tag},
                                {&active, instance.active},
                                {&position, instance.position},
                                {&rotation, instance.rotation},
                                {&scale, instance.scale}})
      if (theirs) *mine = theirs;
    // A key unknown in both the prefab and the instance is kept once, so it gives one error
    // instead of two.
    for (const std::string* key : instance.unknown)
      if (std::none_of(unknown.begin(), unknown.end(), [&](auto* k) { return *k == *key; }))
        unknown.push_back(key);
  }

private:
  const Value** Slot(std::string_view key) {
    using namespace std::literals;
    if (key == "name"sv) return &name;
    if (key == "position"sv) return &position;
    if (key == "rotation"sv) return &rotation;
    if (key == "components"sv) return &components;
    if (key == "children"sv) return &children;
    if (key == "scale"sv) return &scale;
    if (key == "tag"sv) return &tag;
    if (key == "active"sv) return &active;
    if (key == "prefab"sv) return &prefab;
    return nullptr;
  }
};

namespace {
std::string PathOf(Transform* parent) {
  return parent ? parent->gameObject()->Path() : "";
}

// Why a name cannot be an object's, or nullptr when it can.
const char* NameProblem(const std::string& name) {
  // An object called "a/b" could not be told from a child "b" of an object "a" when a path is
  // looked up.
  if (name.find('/') != std::string::npos)
    return "cannot hold '/', which joins the names of a path";
  if (name.starts_with('@')) return "cannot start with '@', which starts a component in a path";
  // The cast matters where char is signed: the bytes of a UTF-8 letter would otherwise be
  // negative, count as less than 0x20 and be refused.
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    return "cannot hold control characters";
  return nullptr;
}

// Calls `repeated(i)` for each of the `n` names whose name an earlier one has already. Most
// objects have a few children, best compared pair by pair; a long list goes by a set.
template <class NameAt, class Repeated>
void ForEachRepeat(size_t n, NameAt nameAt, Repeated repeated) {
  // At this size the pairwise way takes at most 120 comparisons and allocates nothing for the
  // set's entries.
  constexpr size_t kFew = 16;
  std::unordered_set<std::string_view> seen;
  if (n > kFew) seen.reserve(n);
  // The first holder of a name is not reported, each later one is: for a, b, a, a the calls are
  // repeated(2) and repeated(3).
  for (size_t i = 0; i < n; ++i) {
    const std::string_view name = nameAt(i);
    bool again = false;
    if (n > kFew) {
      again = !seen.insert(name).second;
    } else {
      for (size_t j = 0; j < i && !again; ++j) again = nameAt(j) == name;
    }
    if (again) repeated(i);
  }
}

// Reads a value that is its bytes into `read`; how many of the first bytes the read wrote, or
// 0 when it wrote others too or found a problem (each instance reads it then, and reports).
// What it wrote shows as the bytes that come out the same over two different fillings.
size_t ReadOnce(const ValueType& type, const Value& v,
                std::array<std::byte, PrefabPlan::Field::kMostBytes>& read) {
  // Aligned because the type's reader treats these bytes as a value of its own type. The caller's
  // buffer needs the same.
  alignas(16) std::array<std::byte, PrefabPlan::Field::kMostBytes> other;
  read.fill(std::byte{0});
  other.fill(std::byte{0xff});
  NoReferences none;
  try {
    type.read(read.data(), v, none);
    type.read(other.data(), v, none);
  } catch (const FieldError&) {
    return 0;
  }
  // Takes the leading run of equal bytes, then insists that the rest all differ. If a reader sets
  // the first 12 bytes of a 16-byte type, the last four stay 00 and ff and the result is 12. If it
  // sets bytes 0-3 and 8-11, the run ends at 4, byte 8 is equal again, and the result is 0, as one
  // copy of a prefix could not reproduce it.
  size_t written = 0;
  while (written < type.bytes && read[written] == other[written]) ++written;
  for (size_t i = written; i < type.bytes; ++i)
    if (read[i] == other[i]) return 0;
  return written;
}

// The text of a file, or nullopt when it cannot be opened.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // As large as the file says, read in one go; then whatever it has grown by since.
  std::string text;
  std::error_code error;
  // The size is a hint: a file that has shrunk since is cut to what was read, and when the size
  // cannot be had the loop below reads the whole file.
  if (auto size = std::filesystem::file_size(file, error); !error) {
    text.resize(size);
    in.read(text.data(), std::streamsize(size));
    text.resize(size_t(in.gcount()));
  }
  // The last chunk is usually short, which makes read fail although it delivered bytes; the gcount
  // test keeps them. The read after that delivers none and ends the loop.
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, size_t(in.gcount()));
  return text;
}

// Each entry of `over` merges into the first unused entry of the prefab's own `list` with the
// same `key` (a component's type, a child's name); the others are added after them.
void MergeList(Value& list, const Value& over, std::string_view key,
               Value (*merge)(const Value&, const Value&)) {
  // Looked through read-only, so that only the entries merged into are copied from the prefab.
  const Value& prefab = list;
  // Counted before anything is pushed, so an entry added by `over` is not a candidate for the
  // entries after it.
  const size_t own = prefab.items().size();
  // Lets repeated types pair up in order: with two components of one type in the prefab and three
  // in `over`, the first two merge into them one to one and the third is added.
  std::vector<bool> used(own, false);
  for (const Value& entry : over.items()) {
    const Value* id = entry.Find(key);
    bool merged = false;
    for (size_t i = 0; id && id->isString() && i < own && !merged; ++i) {
      const Value* mine = prefab.items()[i].Find(key);
      if (!used[i] && mine && mine->isString() && mine->asString() == id->asString()) {
        // A merged entry keeps its index and new ones go to the end. BuildObject relies on this
        // when it compares entry i of the result with entry i of the prefab.
        list.items()[i] = merge(prefab.items()[i], entry);
        used[i] = merged = true;
      }
    }
    // An entry without a string under `key` also lands here, and is left for BuildObject to judge.
    if (!merged) list.Push(entry);
  }
}

// Instance entries override the prefab's: components by type, children by name.
Value Merge(const Value& base, const Value& over) {
  Value out = base;
  for (const auto& [key, v] : over.members()) {
    // The instance's reference has been followed by the time of the merge, so it must not be
    // copied into the result, where it would be expanded again. A child that is itself an instance
    // in the prefab keeps the reference it has there.
    if (key == "prefab") continue;
    Value* mine = out.Find(key);
    if (key == "components" && mine && mine->isArray() && v.isArray()) {
      MergeList(*mine, v, "type", Merge);
    } else if (key == "children" && mine && mine->isArray() && v.isArray()) {
      MergeList(*mine, v, "name", Merge);
    } else {
      // Also taken when one side is not an array: the instance's value replaces the prefab's, and
      // a wrong shape is reported when the object is built.
      out.Set(key, v);
    }
  }
  return out;
}

// Resolves the object references in fields while a scene or prefab is being built, when its
// objects are not yet among the loaded ones.
class BuildContext : public ReadContext {
public:
  // Errors of the prefab templates that references name land in `errors`.
  BuildContext(Runtime& rt, const std::vector<GameObject*>& roots, std::vector<LoadError>& errors)
      : runtime_(rt), roots_(roots), errors_(errors) {}
  GameObject* FindObject(std::string_view path) override {
    if (path.starts_with("prefab:")) {
      std::string_view name = path.substr(7);
      // Checked before the template is asked for, because building a template that is already
      // under construction would recurse without end.
      if (std::string cycle = runtime_.PrefabCycle(name); !cycle.empty())
        throw FieldError("", "prefab references form a cycle: " + cycle);
      return runtime_.PrefabTemplate(name, &errors_);
    }
    std::string_view p = path;
    // For "/a/b/c" the leading slash goes, the root must be named "a", and "b/c" is looked up
    // below it. If that root has no such child, the search goes on with later roots of the same
    // name.
    if (p.starts_with('/')) p.remove_prefix(1);
    size_t slash = p.find('/');
    for (GameObject* r : roots_) {
      if (r->name != p.substr(0, slash)) continue;
      if (slash == std::string_view::npos) return r;
      if (Transform* t = r->transform()->Find(p.substr(slash + 1))) return t->gameObject();
    }
    // Reached when the tree being built has no match, so its own objects take precedence over
    // loaded ones.
    return runtime_.FindPath(path);
  }

private:
  Runtime& runtime_;
  const std::vector<GameObject*>& roots_;
  std::vector<LoadError>& errors_;
};

// Turns references inside a copied tree towards the copies.
class CopyContext : public ReadContext {
public:
  // From each original object, transform and component to its copy.
  std::unordered_map<Object*, Object*> map;
  GameObject* FindObject(std::string_view path) override { return Runtime::Get().FindPath(path); }
  Object* Remap(Object* o) override {
    auto it = map.find(o);
    // An object outside the copied tree is not in the map and stays as it is, so the copy shares
    // it with the original.
    return it == map.end() ? o : it->second;
  }
};
}  // namespace

void SceneBuilder::Error(std::string objectPath, std::string field, std::string message) {
  errors_->push_back({file_, std::move(objectPath), std::move(field), std::move(message)});
}

// Gives the parsed file in `out`, or adds an error and returns false. With `kept`, a file whose
// text has not changed is not parsed again, though it is read from disk each time to find that
// out.
bool SceneBuilder::ReadFile(const std::filesystem::path& file, Value& out,
                            std::vector<LoadError>& errors, Runtime::ParsedFile* kept) {
  std::optional<std::string> text = ReadText(file);
  if (!text) {
    errors.push_back({file.string(), "", "", "cannot open the file"});
    return false;
  }
  if (kept && kept->parsed && kept->text == *text) {
    out = kept->value;
    return true;
  }
  // Dropped before parsing, so that text which fails to parse cannot leave an older value or
  // expansion marked as good.
  if (kept) {
    kept->parsed = false;
    kept->expanded.reset();
  }
  try {
    out = Value::Parse(*text);
  } catch (const std::exception& e) {
    errors.push_back({file.string(), "", "", e.what()});
    return false;
  }
  if (kept) {
    kept->text = std::move(*text);
    kept->value = out;
    kept->parsed = true;
  }
  return true;
}

// Returns the cycle that using `name` would close, or an empty string. For the chain a, b, c and
// the name b it gives "b -> c -> b"; a is left out because it only leads to the cycle.
std::string SceneBuilder::CycleThrough(const std::vector<std::string>& chain,
                                       std::string_view name) {
  auto first = std::find(chain.begin(), chain.end(), name);
  if (first == chain.end()) return "";
  std::string cycle;
  for (auto it = first; it != chain.end(); ++it) cycle += *it + " -> ";
  return cycle + std::string(name);
}

// Gives the expanded prefab, or nullptr after reporting why there is none. Callers must have
// checked the name with CycleThrough first, since this recurses into the prefabs that the file
// uses.
const Value* SceneBuilder::Prefab(const std::string& name, const std::string& path) {
  // Noted ahead of the cache lookup, so that a prefab already read in this build still counts as
  // used by the one being expanded.
  if (!using_.empty()) using_.back()->push_back(name);
  // A prefab that failed is remembered as an empty optional, so a scene with many instances of it
  // reports the problem once.
  if (auto it = prefabs_.find(name); it != prefabs_.end())
    return it->second ? &*it->second : nullptr;
  const Value* result = nullptr;
  const std::filesystem::path file = runtime_.dataDir() / "prefabs" / (name + ".json");
  Runtime::ParsedFile& kept = runtime_.KeptParse(file);
  if (Value base; ReadFile(file, base, *errors_, &kept)) {
    if (!base.isObject()) {
      Error(path, "prefab", "prefab '" + name + "' does not hold one object");
    } else {
      // On the chain while its contents are followed, which is how a reference back to it is
      // recognised as a cycle.
      chain_.push_back(name);
      result = kept.expanded && StillCurrent(kept, path) ? &*kept.expanded : Expand(kept, path);
      chain_.pop_back();
    }
  }
  // A copy (it shares the kept one's arrays and objects) that stays while this build reads it,
  // whatever a prefab template built meanwhile finds changed.
  std::optional<Value>& mine = prefabs_[name];
  if (result) mine = *result;
  return mine ? &*mine : nullptr;
}

// Tells whether a kept expansion still matches the prefabs it was made from. Prefab must run
// before the counts are compared, because it rereads the used file and may raise its count. Say a
// uses b at expansion 3: after b.json changes, Prefab(b) makes it 4, this returns false, a is
// expanded anew and its own count rises, which in turn outdates whatever uses a.
bool SceneBuilder::StillCurrent(const Runtime::ParsedFile& kept, const std::string& path) {
  for (const auto& use : kept.uses)
    if (!CycleThrough(chain_, use.prefab).empty() || !Prefab(use.prefab, path) ||
        use.file->expansion != use.expansion)
      return false;
  return true;
}

// Expands a prefab file and records what it used. The count rises on success alone; after a
// failure nothing is kept and nullptr is returned.
const Value* SceneBuilder::Expand(Runtime::ParsedFile& kept, const std::string& path) {
  std::vector<std::string> uses;
  // Prefab adds names to the innermost list, so this one gathers what is used until it is popped.
  using_.push_back(&uses);
  Value expanded;
  const bool ok = ExpandPrefab(kept.value, expanded, path) && ExpandsInChildren(expanded, path);
  using_.pop_back();
  kept.expanded.reset();
  kept.uses.clear();
  if (!ok) return nullptr;
  std::sort(uses.begin(), uses.end());
  uses.erase(std::unique(uses.begin(), uses.end()), uses.end());
  for (std::string& used : uses) {
    // The address is stored in kept.uses, so entries handed out by KeptParse must stay where they
    // are.
    const auto& file = runtime_.KeptParse(runtime_.dataDir() / "prefabs" / (used + ".json"));
    kept.uses.push_back({std::move(used), &file, file.expansion});
  }
  kept.expanded = std::move(expanded);
  ++kept.expansion;
  return &*kept.expanded;
}

// Checks the prefabs named anywhere below `entry` but leaves the references in place; they are
// expanded when the child itself is built or planned. Calling Prefab here is also what records
// them as used, so that a change in one of them outdates this expansion.
bool SceneBuilder::ExpandsInChildren(const Value& entry, const std::string& path) {
  const Value* children = entry.Find("children");
  if (!children) return true;
  for (const Value& child : children->items()) {
    const Value* prefab = child.Find("prefab");
    // A reference that is not a plain name is passed over here, and InstanceBase reports it when
    // the child is built.
    if (prefab && prefab->isString() && Runtime::IsPlainName(prefab->asString())) {
      if (std::string cycle = CycleThrough(chain_, prefab->asString()); !cycle.empty()) {
        Error(path, "prefab", "prefabs form a cycle: " + cycle);
        return false;
      }
      if (!Prefab(prefab->asString(), path)) return false;
    }
    if (!ExpandsInChildren(child, path)) return false;
  }
  return true;
}

// Does the checks that Prefab expects from its callers, reporting what is wrong, and then returns
// the expanded prefab.
const Value* SceneBuilder::InstanceBase(const Value& prefab, const std::string& path) {
  if (!prefab.isString() || !Runtime::IsPlainName(prefab.asString())) {
    Error(path, "prefab", "expected the plain name of a prefab");
    return nullptr;
  }
  if (std::string cycle = CycleThrough(chain_, prefab.asString()); !cycle.empty()) {
    Error(path, "prefab", "prefabs form a cycle: " + cycle);
    return nullptr;
  }
  return Prefab(prefab.asString(), path);
}

// Merges an instance with its prefab, or copies the entry as it is when it names none. Only this
// level is expanded; children may still name prefabs.
bool SceneBuilder::ExpandPrefab(const Value& entry, Value& out, const std::string& path) {
  const Value* prefab = entry.Find("prefab");
  if (!prefab) {
    out = entry;
    return true;
  }
  const Value* base = InstanceBase(*prefab, path);
  if (!base) return false;
  out = Merge(*base, entry);
  return true;
}

bool SceneBuilder::CheckName(const std::string& name, Transform* parent) {
  const char* problem = NameProblem(name);
  if (problem)
    Error(parent ? PathOf(parent) : "/", "name",
          "the name " + Value(name).ToJson() + " " + problem);
  return !problem;
}

void SceneBuilder::RequireUniqueNames(const std::vector<GameObject*>& siblings, Transform* parent) {
  ForEachRepeat(
      siblings.size(), [&](size_t i) -> std::string_view { return siblings[i]->name; },
      [&](size_t i) {
        Error(PathOf(parent) + "/" + siblings[i]->name, "name",
              "another object has this path: paths reach only the first");
      });
}

// `base` and `plan` come together or not at all: `base` is the prefab's own entry from which
// `rawEntry` was merged and `plan` the node made from it, with components and children at matching
// indexes. Returns nullptr when no object could be made. Problems found after that are recorded
// and the work goes on, so that one run reports as many as it can.
GameObject* SceneBuilder::BuildObject(const Value& rawEntry, Transform* parent, const Value* base,
                                      const PrefabPlan::Node* plan) {
  if (!rawEntry.isObject()) {
    Error(parent ? PathOf(parent) : "/", "", "an object entry must be a JSON object");
    return nullptr;
  }
  // The path for errors raised before the object exists; afterwards its own Path() is used.
  auto guess = [&] {
    const Value* n = rawEntry.Find("name");
    return PathOf(parent) + "/" + (n && n->isString() ? n->asString() : "");
  };
  // Plain entries are read where they stand. An instance that changes only the object's own
  // entries (its name, place, tag...) is read over its prefab; one that changes components or
  // children is merged into a copy of it.
  const ObjectEntries own(rawEntry);
  const ObjectEntries* read = &own;
  std::optional<ObjectEntries> layered;
  std::shared_ptr<const PrefabPlan> whole;
  if (own.prefab) {  // its parts are its prefab's, not what the plan around it holds
    base = nullptr;
    plan = nullptr;
  }
  if (own.prefab && (own.components || own.children)) {
    // Held in expanded_ because pending_ keeps pointers to component entries inside it until
    // ApplyFields has run.
    Value& merged = expanded_.emplace_back();
    if (!ExpandPrefab(rawEntry, merged, guess())) return nullptr;
    read = &layered.emplace(merged);
    // What the merge left as the prefab had it is stamped out of the prefab's plan.
    if ((whole = PlanOf(own.prefab->asString(), parent, own.name))) {
      base = &whole->sources.front();
      plan = &whole->root;
    }
  } else if (own.prefab) {
    // A null result covers both a faulty instance and a prefab that has no plan. Nothing has been
    // created then, so the code below can start afresh and report what is wrong.
    if (GameObject* stamped = StampInstance(*own.prefab, own, parent)) return stamped;
    const Value* base = InstanceBase(*own.prefab, guess());
    if (!base) return nullptr;
    read = &layered.emplace(*base);
    layered->Over(own);
  }
  const ObjectEntries& entry = *read;

  // Name problems are settled before NewObject, so these early returns leave no object behind to
  // discard.
  if (!entry.name || !entry.name->isString() || entry.name->asString().empty()) {
    Error(guess(), "name", "every object needs a name");
    return nullptr;
  }
  if (!CheckName(entry.name->asString(), parent)) return nullptr;
  GameObject* o = runtime_.NewObject(entry.name->asString());
  // Attached first, so that the paths in the errors below include the parents.
  Attach(o, parent);
  for (const std::string* key : entry.unknown)
    Error(o->Path(), *key, "unknown object entry '" + *key + "'");

  NoReferences none;
  auto readVector = [&](const char* key, const Value* v, Vector3& target) {
    if (v) try {
        ValueTypeOf<Vector3>().read(&target, *v, none);
      } catch (const FieldError& e) {
        Error(o->Path(), key, e.what());
      }
  };
  Transform* t = o->transform();
  // The targets start with the new object's own values, so an absent position or scale changes
  // nothing. Rotation is written in the file as Euler angles.
  Vector3 position = t->localPosition(), euler, scale = t->localScale();
  readVector("position", entry.position, position);
  readVector("rotation", entry.rotation, euler);
  readVector("scale", entry.scale, scale);
  t->setLocalPosition(position);
  t->setLocalRotation(Quaternion::Euler(euler));
  t->setLocalScale(scale);
  if (entry.tag) {
    if (entry.tag->isString()) {
      o->setTag(entry.tag->asString());
    } else {
      Error(o->Path(), "tag", "expected a string");
    }
  }
  if (entry.active) {
    if (entry.active->isBool()) {
      o->activeSelf_ = entry.active->asBool();
    } else {
      Error(o->Path(), "active", "expected a boolean");
    }
  }

  if (const Value* comps = entry.components) {
    if (!comps->isArray()) {
      Error(o->Path(), "components", "expected an array");
    } else {
      const Value* planned = plan ? base->Find("components") : nullptr;
      for (size_t i = 0; i < comps->items().size(); ++i) {
        const Value& c = comps->items()[i];
        // Sharing storage with the prefab's entry means the merge did not touch this component, so
        // the planned part, already checked, can be used. One the instance changed, or added past
        // the prefab's own, is read below.
        if (planned && i < planned->items().size() && c.Shares(planned->items()[i])) {
          AddPart(o, plan->parts[i]);
          continue;
        }
        const Value* type = c.Find("type");
        if (!c.isObject() || !type || !type->isString()) {
          Error(o->Path(), "components[" + std::to_string(i) + "]", "a component needs a \"type\"");
          continue;
        }
        const TypeInfo* info = ComponentType(type->asString());
        if (!info) {
          Error(o->Path(), "components[" + std::to_string(i) + "]",
                "unknown component type '" + type->asString() + "'");
          continue;
        }
        // An object has its transform from the start, so a "Transform" entry sets fields on that
        // one and adds no second.
        Component* component = info == &TypeOf<Transform>() ? t : o->AddComponent(*info);
        pending_.push_back({component, &c});
      }
    }
  }
  if (const Value* children = entry.children) {
    if (!children->isArray()) {
      Error(o->Path(), "children", "expected an array");
    } else {
      std::vector<GameObject*> built;
      built.reserve(children->items().size());
      const Value* planned = plan ? base->Find("children") : nullptr;
      for (size_t i = 0; i < children->items().size(); ++i) {
        const Value& child = children->items()[i];
        // True for a child that stands at an index of the prefab's own list. An untouched one is
        // stamped whole; a changed one is built with its part of the plan, so that the untouched
        // pieces further down can still be stamped.
        const bool merged = planned && i < planned->items().size();
        GameObject* c = !merged ? BuildObject(child, t)
                        : child.Shares(planned->items()[i])
                            ? Stamp(plan->children[i], plan->children[i].placement, t)
                            : BuildObject(child, t, &planned->items()[i], &plan->children[i]);
        if (c) built.push_back(c);
      }
      RequireUniqueNames(built, t);
    }
  }
  return o;
}

const TypeInfo* SceneBuilder::ComponentType(const std::string& name) const {
  // Transform is known here by name without the registry. A type that has no create function is
  // treated as unknown.
  const TypeInfo* info = name == "Transform" ? &TypeOf<Transform>() : runtime_.types().Find(name);
  return info && info->create ? info : nullptr;
}

// Writes the entries that are present into `placement` and leaves the others, which is how an
// instance is laid over its prefab's values. Returns false for whatever BuildObject would report;
// `placement` may be half written then and must be dropped.
bool SceneBuilder::Place(const ObjectEntries& entries, PrefabPlan::Placement& placement) {
  if (!entries.unknown.empty()) return false;
  if (const Value* n = entries.name) {
    if (!n->isString() || n->asString().empty() || NameProblem(n->asString())) return false;
    placement.name = &n->asString();
  }
  if (const Value* tag = entries.tag) {
    if (!tag->isString()) return false;
    placement.tag = &tag->asString();
  }
  if (const Value* active = entries.active) {
    if (!active->isBool()) return false;
    placement.active = active->asBool();
  }
  NoReferences none;
  const ValueType& vector = ValueTypeOf<Vector3>();
  try {
    if (entries.position) vector.read(&placement.position, *entries.position, none);
    if (entries.rotation) {
      Vector3 euler;
      vector.read(&euler, *entries.rotation, none);
      placement.rotation = Quaternion::Euler(euler);
    }
    if (entries.scale) vector.read(&placement.scale, *entries.scale, none);
  } catch (const FieldError&) {
    return false;
  }
  return true;
}

// Checks types and field names once, so that stamping need not. A false result means no plan, and
// the plain build then names the unknown type or field.
bool SceneBuilder::PlanParts(const Value& components, PrefabPlan::Node& node) {
  if (!components.isArray()) return false;
  for (const Value& c : components.items()) {
    const Value* type = c.Find("type");
    if (!c.isObject() || !type || !type->isString()) return false;
    const TypeInfo* info = ComponentType(type->asString());
    if (!info) return false;
    PrefabPlan::Part& part = node.parts.emplace_back(PrefabPlan::Part{info, {}});
    for (const auto& [key, v] : c.members()) {
      if (key == "type") continue;
      const FieldInfo* f = info->Field(key);
      if (!f) return false;
      // Holds pointers to the key and the value, so the JSON they stand in must live as long as
      // the plan; PrefabPlan's sources and uses see to that.
      PrefabPlan::Field& field = part.fields.emplace_back(PrefabPlan::Field{&key, f, &v, {}});
      if (f->address && f->type->bytes && f->type->bytes <= PrefabPlan::Field::kMostBytes)
        field.readBytes = ReadOnce(*f->type, v, field.read);
    }
  }
  return true;
}

// Fills `node` from an entry, or returns false when the entry has a problem or its prefab has no
// plan. `named` is true for children, which must have a name here; a root may lack one, since an
// instance can still give it.
bool SceneBuilder::PlanNode(const Value& entry, PrefabPlan& plan, PrefabPlan::Node& node,
                            bool named) {
  if (!entry.isObject()) return false;
  const ObjectEntries own(entry);
  if (own.prefab) {
    const Value& prefab = *own.prefab;
    if (!prefab.isString() || !Runtime::IsPlainName(prefab.asString()) ||
        !CycleThrough(chain_, prefab.asString()).empty())
      return false;
    if (own.components || own.children) {
      // Kept in the plan's sources because the node's names and fields point into it.
      Value& merged = plan.sources.emplace_back();
      return ExpandPrefab(entry, merged, "") && PlanNode(merged, plan, node, named);
    }
    std::shared_ptr<const PrefabPlan> base = PlanOf(prefab.asString(), nullptr, own.name);
    if (!base) return false;
    // An instance that changes only its own entries is the prefab's node with a new placement. The
    // copied node still points into the other plan's JSON, so plan.uses holds that plan alive.
    node = base->root;
    plan.uses.push_back(std::move(base));
    return Place(own, node.placement) && (!named || node.placement.name);
  }
  if (!Place(own, node.placement) || (named && !node.placement.name)) return false;
  if (own.components && !PlanParts(*own.components, node)) return false;
  if (const Value* children = own.children) {
    if (!children->isArray()) return false;
    // Sized before the loop, because each recursive call fills its child through a reference that
    // growth would break.
    node.children.resize(children->items().size());
    for (size_t i = 0; i < node.children.size(); ++i)
      if (!PlanNode(children->items()[i], plan, node.children[i], true)) return false;
    bool repeated = false;
    ForEachRepeat(
        node.children.size(),
        [&](size_t i) -> std::string_view { return *node.children[i].placement.name; },
        [&](size_t) { repeated = true; });
    // Siblings that share a name are an error, so there is no plan and RequireUniqueNames reports
    // them in the plain build.
    if (repeated) return false;
  }
  return true;
}

// Gives the prefab's plan, or nullptr when it cannot have one. The parent and the instance's name
// serve only to word the path in errors.
std::shared_ptr<const PrefabPlan> SceneBuilder::PlanOf(const std::string& name, Transform* parent,
                                                       const Value* instanceName) {
  if (auto it = plans_.find(name); it != plans_.end()) return it->second;
  const std::string path =
      PathOf(parent) + "/" +
      (instanceName && instanceName->isString() ? instanceName->asString() : "");
  std::shared_ptr<const PrefabPlan> plan;
  if (const Value* merged = Prefab(name, path)) {
    Runtime::ParsedFile& kept =
        runtime_.KeptParse(runtime_.dataDir() / "prefabs" / (name + ".json"));
    const size_t types = runtime_.types().all().size();
    // The expansion count covers changes to this file and to the prefabs it uses. The number of
    // registered types is compared too, since a type added later can turn a failed plan into a
    // good one. A failure is kept like a plan, so it is not tried again until one of the two
    // changes.
    if (kept.planExpansion == kept.expansion && kept.planTypes == types) {
      plan = kept.plan;
    } else {
      auto fresh = std::make_shared<PrefabPlan>();
      const Value& source = fresh->sources.emplace_back(*merged);
      chain_.push_back(name);
      const bool ok = PlanNode(source, *fresh, fresh->root, false);
      chain_.pop_back();
      if (ok) plan = std::move(fresh);
      kept.plan = plan;
      kept.planExpansion = kept.expansion;
      kept.planTypes = types;
    }
  }
  plans_[name] = plan;
  return plan;
}

GameObject* SceneBuilder::StampInstance(const Value& prefab, const ObjectEntries& own,
                                        Transform* parent) {
  if (!prefab.isString() || !Runtime::IsPlainName(prefab.asString()) ||
      !CycleThrough(chain_, prefab.asString()).empty())
    return nullptr;
  std::shared_ptr<const PrefabPlan> plan = PlanOf(prefab.asString(), parent, own.name);
  if (!plan) return nullptr;
  // Starts from the prefab's placement: an instance that gives just a position keeps the prefab's
  // rotation, scale and tag. The plan itself is shared and must not be changed, so this is a copy.
  PrefabPlan::Placement placement = plan->root.placement;
  if (!Place(own, placement) || !placement.name) return nullptr;
  return Stamp(plan->root, placement, parent);
}

// Makes a planned node and everything below it without checks, as planning has made them. The
// placement is passed apart from the node because an instance may override the root's, while
// children use their own.
GameObject* SceneBuilder::Stamp(const PrefabPlan::Node& node,
                                const PrefabPlan::Placement& placement, Transform* parent) {
  // One more than the parts, for the transform that the object has anyway.
  GameObject* o = runtime_.NewObject(*placement.name, 1 + node.parts.size());
  Attach(o, parent);
  Transform* t = o->transform();
  t->setLocalPosition(placement.position);
  t->setLocalRotation(placement.rotation);
  t->setLocalScale(placement.scale);
  if (placement.tag) o->setTag(*placement.tag);
  // A negative value means that no "active" entry was given, so the new object's own setting
  // stays.
  if (placement.active >= 0) o->activeSelf_ = placement.active != 0;
  for (const PrefabPlan::Part& part : node.parts) AddPart(o, part);
  for (const PrefabPlan::Node& child : node.children) Stamp(child, child.placement, t);
  return o;
}

void SceneBuilder::Attach(GameObject* o, Transform* parent) {
  // Without a parent the object stays detached. BuildScene clears that mark on its roots when the
  // build succeeds, and a prefab's root keeps it.
  if (!parent) return;
  o->detached_ = false;
  o->transform()->SetParent(parent, false);
}

void SceneBuilder::AddPart(GameObject* o, const PrefabPlan::Part& part) {
  Component* c = part.type == &TypeOf<Transform>() ? o->transform() : o->AddComponent(*part.type);
  // Points into the plan, which plans_ or the runtime's kept file holds until the fields are
  // applied.
  pending_.push_back({c, nullptr, &part.fields});
}

// Sets the queued fields. Must run after the whole tree is built, because `roots` is where
// references are looked up first.
void SceneBuilder::ApplyFields(const std::vector<GameObject*>& roots) {
  BuildContext context(runtime_, roots, *errors_);
  for (const PendingFields& p : pending_) {
    const TypeInfo& info = p.component->type();
    void* self = info.cast(p.component);
    auto set = [&](const std::string& key, const FieldInfo* f, const Value& v) {
      if (!f) {
        Error(p.component->gameObject()->Path(), info.name + "." + key,
              "unknown field '" + key + "'");
        return;
      }
      try {
        f->Set(self, v, context);
      } catch (const FieldError& e) {
        // An error inside a nested value gets the field's name put in front of its own position,
        // so the report leads down to the inner value.
        Error(p.component->gameObject()->Path(),
              info.name + "." + (e.where.empty() ? key : FieldError(e).Within(key).where),
              e.what());
      }
    };
    if (p.planned) {
      for (const PrefabPlan::Field& f : *p.planned) {
        if (f.readBytes) {
          // The value was read when the plan was made, so its bytes are copied in. Fields with
          // readBytes of 0 are set from their JSON for each instance, among them those whose trial
          // read failed.
          std::memcpy(f.info->address(self), f.read.data(), f.readBytes);
        } else {
          set(*f.key, f.info, *f.value);
        }
      }
    } else {
      for (const auto& [key, v] : p.entry->members())
        if (key != "type") set(key, info.Field(key), v);
    }
  }
  // Both go together: queued entries may point into expanded_, and neither is needed once the
  // fields are set.
  pending_.clear();
  expanded_.clear();
}

// Returns the scene's roots, or nothing if there was any error. `errors` should come in empty,
// because an error already in it also makes the finished objects be discarded.
std::vector<GameObject*> SceneBuilder::BuildScene(const std::filesystem::path& file,
                                                  std::vector<LoadError>& errors) {
  errors_ = &errors;
  file_ = file.string();
  Value doc;
  if (!ReadFile(file, doc, errors)) return {};
  const Value* objects = doc.Find("objects");
  if (!doc.isObject() || !objects || !objects->isArray()) {
    Error("", "objects", "a scene file holds an \"objects\" array");
    return {};
  }
  for (const auto& [key, v] : doc.members())
    if (key != "objects") Error("", key, "unknown scene entry '" + key + "'");
  std::vector<GameObject*> roots;
  for (const Value& entry : objects->items())
    if (GameObject* o = BuildObject(entry, nullptr)) roots.push_back(o);
  RequireUniqueNames(roots, nullptr);
  ApplyFields(roots);
  // Checked after ApplyFields, so that a faulty scene reports its field errors along with those of
  // its structure.
  if (!errors.empty()) {
    for (GameObject* r : roots) Discard(r);
    return {};
  }
  for (GameObject* r : roots) r->detached_ = false;
  return roots;
}

GameObject* SceneBuilder::BuildPrefab(std::string_view name, std::vector<LoadError>& errors) {
  errors_ = &errors;
  std::filesystem::path file = runtime_.dataDir() / "prefabs" / (std::string(name) + ".json");
  file_ = file.string();
  // Builds the template as an instance that says nothing but its prefab's name, so templates and
  // instances take the same way through BuildObject. The entry must live until ApplyFields
  // returns.
  Value entry = Value::Object();
  entry.Set("prefab", std::string(name));
  GameObject* root = BuildObject(entry, nullptr);
  std::vector<GameObject*> roots;
  if (root) roots.push_back(root);
  ApplyFields(roots);
  if (!errors.empty() && root) {
    Discard(root);
    return nullptr;
  }
  return root;
}

// Copies a live tree in two passes: first objects and components, filling the map, then field
// values. Were fields copied along the way, a reference to a part not yet copied would stay on the
// original.
GameObject* SceneBuilder::Copy(GameObject* original) {
  CopyContext context;
  std::vector<std::pair<Component*, Component*>> pairs;
  std::function<GameObject*(GameObject*, Transform*)> copyTree = [&](GameObject* src,
                                                                     Transform* parent) {
    GameObject* o = runtime_.NewObject(src->name);
    o->setTag(src->tag());
    o->activeSelf_ = src->activeSelf_;
    context.map[src] = o;
    context.map[src->transform()] = o->transform();
    Attach(o, parent);
    Transform* t = o->transform();
    t->setLocalPosition(src->transform()->localPosition());
    t->setLocalRotation(src->transform()->localRotation());
    t->setLocalScale(src->transform()->localScale());
    for (Component* c : src->components()) {
      // The transform comes with the new object and its pose has just been copied, so it is
      // neither added again nor sent through the field pass.
      if (c == src->transform()) continue;
      Component* copy = o->AddComponent(c->type());
      context.map[c] = copy;
      pairs.emplace_back(c, copy);
    }
    for (Transform* child : src->transform()->children()) copyTree(child->gameObject(), t);
    return o;
  };
  GameObject* root = copyTree(original, nullptr);
  // Copying "Crate" from a scene gives "Crate(Clone)", while a prefab template, which is still
  // detached, gives "Crate".
  if (!original->detached_) root->name += "(Clone)";
  for (auto [src, dst] : pairs) {
    const TypeInfo& info = src->type();
    void* from = info.cast(src);
    void* to = info.cast(dst);
    for (const FieldInfo& f : info.fields) {
      // A field with neither an address nor a setter has nothing to write through.
      if (!f.address && !f.setter) continue;
      try {
        f.Set(to, f.Get(from), context);
      } catch (const FieldError&) {
        // A value that was valid in the original stays valid in the copy.
      }
    }
  }
  root->detached_ = true;
  return root;
}

// Frees a tree that never entered a scene, going straight to each type's destroy instead of
// through Runtime::Destroy. Children go first, while the transform that lists them still exists,
// and over a copy of the list, so that a child leaving its parent cannot upset the loop.
void SceneBuilder::Discard(GameObject* root) {
  for (Transform* child : std::vector(root->transform()->children())) Discard(child->gameObject());
  for (Component* c : root->components()) c->type().destroy(const_cast<Component*>(c));
  // Emptied before the delete, so that the object does not go away holding pointers to destroyed
  // components.
  root->components_.clear();
  delete root;
}
