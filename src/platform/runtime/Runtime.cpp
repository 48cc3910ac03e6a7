/*
 * Runs the game loop: Frame advances the clock, then runs starts, fixed steps, updates, routines,
 * delayed calls, late updates, tweening, rendering and end-of-frame work, where queued destroys
 * and a requested scene load take effect. Components come in through Enable, which wakes them and
 * queues their Start; once started they join the per-phase lists. Callbacks may add or remove
 * objects in the middle of a pass, so the phase lists and the routine table get null holes and are
 * compacted between passes, and many other loops walk copies or checked references.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/ClassState.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneBuilder.h"
#include "platform/runtime/SlabPool.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace {
constexpr double kTimeEpsilon = 1e-6;  // frame sums drift: 90 × 1/60 < 1.5 in floating point
constexpr int kUpdate = 0, kFixedUpdate = 1, kLateUpdate = 2;
constexpr const char* kPhaseNames[3] = {"Update", "FixedUpdate", "LateUpdate"};

void ForEachInTree(GameObject* o, const std::function<void(GameObject*)>& f) {
  f(o);
  // Children may change while we walk; take a copy.
  std::vector<Transform*> children = o->transform()->children();
  for (Transform* c : children) ForEachInTree(c->gameObject(), f);
}

// Resolves object references for delayed calls: "prefab:Coin" loses its seven-character prefix and
// asks for the template "Coin", building it on first use, and other paths are looked up among the
// live roots.
class PathContext : public ReadContext {
public:
  GameObject* FindObject(std::string_view path) override {
    Runtime& rt = Runtime::Get();
    if (path.starts_with("prefab:")) return rt.PrefabTemplate(path.substr(7));
    return rt.FindPath(path);
  }
};
}  // namespace

std::string LoadError::ToString() const {
  std::string s = file;
  if (!objectPath.empty()) s += ": " + objectPath;
  if (!field.empty()) s += ": " + field;
  return s + ": " + message;
}

struct Runtime::Impl {
  // One list per phase, indexed by kUpdate, kFixedUpdate and kLateUpdate. A component's listIndex_
  // for a phase is its slot here, or -1 when it is not listed.
  std::vector<Component*> lists[3];
  // Set when a component was appended, so that the list needs sorting before its next pass.
  bool dirty[3] = {false, false, false};
  // Null slots left by removals; together with dirty this tells RunPhase when to rebuild a list.
  size_t holes[3] = {0, 0, 0};
  // References, not pointers, because a component may be destroyed between its OnEnable and its
  // Start.
  std::vector<ObjectRef<Component>> pendingStarts;
  std::vector<ObjectRef<Transform>> movedTransforms;

  // Started routines in start order; their tasks sit side by side in the store.
  std::vector<RoutineTask*> tasks;
  SlabPool taskStore{sizeof(RoutineTask), alignof(RoutineTask)};
  // The labels of owners that went while their routines ran, for errors raised after.
  std::unordered_map<const RoutineTask*, std::string> formerOwners;
  // Null slots in tasks; routineCount subtracts them.
  size_t taskHoles = 0;
  // Tasks now waiting for the end of the frame. Raised by CountEndOfFrameWait and lowered by
  // ForgetWait, so a wait of that kind must be dropped through ForgetWait or the count drifts.
  size_t endOfFrameWaits = 0;
  uint64_t nextTaskId = 1;

  struct DelayedCall {
    ObjectRef<Component> owner;
    const MethodInfo* method;
    double due;
  };
  std::vector<DelayedCall> delayed;

  struct PendingDestroy {
    ObjectRef<Object> target;
    double due;
  };
  std::vector<PendingDestroy> destroys;

  std::map<std::string, GameObject*, std::less<>> prefabs;
  std::vector<std::string> prefabsBuilding;  // outermost first
  // Prefab files as last parsed: a scene load parses again only those whose text changed.
  std::map<std::filesystem::path, ParsedFile> keptParses;

  // What each object being woken held when its turn came, every level on one stack.
  std::vector<Component*> wakingComponents;
  std::vector<Transform*> wakingChildren;
};

Runtime::ParsedFile& Runtime::KeptParse(const std::filesystem::path& file) {
  return impl_->keptParses[file];
}

// The constructor stores the new runtime in current_, so the pointer from new is not lost.
Runtime& Runtime::Get() {
  // The process's own runtime lives until the process ends.
  if (!current_) new Runtime;
  return *current_;
}

// Runtimes can nest: each remembers the one before it and that one's clock, and its destructor
// puts both back. They must therefore be destroyed in the reverse order of their making.
Runtime::Runtime()
    : impl_(std::make_unique<Impl>()), previous_(current_), previousClock_(Time::Read()) {
  // Set before the parts are made, so that a part which calls Get while it is being made reaches
  // this runtime rather than starting another.
  current_ = this;
  Time::Reset();
  for (auto make : std::vector(StandardParts())) make(*this);
}

Runtime::~Runtime() {
  // Objects go first: their last callbacks may still reach this runtime's parts.
  DestroyAll();
  // The list holds plain pointers, so it is emptied before the parts go. Parts then go in the
  // reverse of partOrder_.
  systems_.clear();
  for (auto slot = partOrder_.rbegin(); slot != partOrder_.rend(); ++slot) parts_[*slot].reset();
  current_ = previous_;
  Time::Restore(previousClock_);
}

size_t Runtime::NextPartSlot() {
  static size_t next = 0;
  return next++;
}

// A static inside the function exists from the first call on, so code that registers parts during
// static initialisation need not care about the order of source files.
std::vector<void (*)(Runtime&)>& Runtime::StandardParts() {
  static std::vector<void (*)(Runtime&)> parts;
  return parts;
}

void Runtime::AddSystem(FrameSystem* system) {
  // Adding a system twice keeps one entry. Systems are called in the order they were added.
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end())
    systems_.push_back(system);
}

void Runtime::RemoveSystem(FrameSystem* system) {
  std::erase(systems_, system);
}

void Runtime::ReportError(Component* c, std::string_view what, std::string_view error) {
  Debug::LogError("error in " + std::string(what) + " of " + (c ? c->Label() : "?") + ": " +
                  std::string(error));
}

// ---------------------------------------------------------------- frames

void Runtime::Frame(double realDelta) {
  // Counted up before anything runs, so that a NextFrame wait recorded in the last frame is due in
  // this one, while one recorded during this frame's updates is not.
  ++Time::frameCount;
  Time::unscaledDeltaTime = float(realDelta);
  Time::unscaledTime += realDelta;
  // With a timeScale of 0.5 a real delta of 0.02 moves game time by 0.01. At 0 game time stands
  // still, and timed waits with it, while the unscaled clock goes on.
  Time::deltaTime = float(realDelta * Time::timeScale);
  Time::time += realDelta * Time::timeScale;

  RunStarts();
  RunFixedSteps();
  RunPhase<kUpdate>();
  RunRoutines();
  RunDelayedCalls();
  RunPhase<kLateUpdate>();
  for (FrameSystem* s : std::vector(systems_)) s->Tween(Time::deltaTime);
  for (FrameSystem* s : std::vector(systems_)) s->Render();
  EndOfFrame();
}

void Runtime::RunStarts() {
  // Taken out first: a component that becomes enabled during a Start goes into the emptied queue
  // and gets its own Start next frame.
  auto pending = std::move(impl_->pendingStarts);
  impl_->pendingStarts.clear();
  for (auto& ref : pending) {
    Component* c = ref.get();
    if (!c) continue;
    c->pendingStart_ = false;
    // One disabled before its turn is passed over. Its pendingStart_ is already cleared, so
    // enabling it again queues it again.
    if (c->started_ || !c->enabledCalled_) continue;
    c->started_ = true;
    Guard(c, "Start", [&] { c->Start(); });
    // Start may have destroyed or disabled its own component. The reference is checked first so
    // that c is not read once it is gone.
    if (ref.get() && c->enabledCalled_) AddToLists(c);
  }
}

void Runtime::RunFixedSteps() {
  // Unspent time carries over to the next frame. With a step of 0.02, a frame of 0.05 runs two
  // steps and leaves 0.01. The epsilon lets a sum that drifted just below a whole step count as
  // one, so the remainder can dip slightly under zero.
  fixedAccumulator_ += double(Time::deltaTime);
  float frameDelta = Time::deltaTime;
  for (int steps = 0; fixedAccumulator_ + kTimeEpsilon >= Time::fixedDeltaTime; ++steps) {
    // Reached when the limit has been run and another step is still due. The backlog is dropped,
    // or a slow frame would load the next one with still more steps.
    if (steps == kMostFixedStepsPerFrame) {
      fixedAccumulator_ = 0;
      break;
    }
    fixedAccumulator_ -= Time::fixedDeltaTime;
    Time::fixedTime += Time::fixedDeltaTime;
    // Code run in a fixed step reads the step's length as deltaTime; the frame's own value is put
    // back after the loop.
    Time::deltaTime = Time::fixedDeltaTime;
    fixedStepping_ = true;
    RunPhase<kFixedUpdate>();
    for (FrameSystem* s : std::vector(systems_)) s->FixedStep(Time::fixedDeltaTime);
    fixedStepping_ = false;
  }
  Time::deltaTime = frameDelta;
}

template <int Phase>
void Runtime::RunPhase() {
  auto& list = impl_->lists[Phase];
  // Rebuilt before the pass and not during it, because the loop below and listIndex_ both rely on
  // slots staying put. The order is by type index, then by order_ within a type; compacting and
  // sorting move entries, so each listIndex_ is written anew.
  if (impl_->dirty[Phase] || impl_->holes[Phase] > 0) {
    std::erase(list, nullptr);
    std::stable_sort(list.begin(), list.end(), [](const Component* a, const Component* b) {
      return a->type_->index != b->type_->index ? a->type_->index < b->type_->index
                                                : a->order_ < b->order_;
    });
    for (size_t i = 0; i < list.size(); ++i) list[i]->listIndex_[Phase] = int(i);
    impl_->dirty[Phase] = false;
    impl_->holes[Phase] = 0;
  }
  const unsigned bit = 1u << Phase;
  // Fixed at the start: a component appended by a callback gets its first call in the next pass of
  // this phase.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    try {
      if constexpr (Phase == kUpdate) c->Update();
      if constexpr (Phase == kFixedUpdate) c->FixedUpdate();
      if constexpr (Phase == kLateUpdate) c->LateUpdate();
    } catch (const std::exception& e) {
      ReportError(c, kPhaseNames[Phase], e.what());
    }
    // AddToLists refuses types with this bit, so a listed component meets it when the bit was set
    // later, such as during the call above. The slot is compared first because the callback may
    // have removed the component, and c must not be read then.
    if (list[i] == c && (c->type_->skipPhases & bit)) {
      list[i] = nullptr;
      c->listIndex_[Phase] = -1;
      ++impl_->holes[Phase];
    }
  }
}

void Runtime::AddToLists(Component* c) {
  for (int p = 0; p < 3; ++p) {
    // A component that already has a slot is left there, so adding twice cannot lead to two calls
    // a pass.
    if (c->listIndex_[p] >= 0 || (c->type_->skipPhases & (1u << p))) continue;
    c->listIndex_[p] = int(impl_->lists[p].size());
    impl_->lists[p].push_back(c);
    impl_->dirty[p] = true;
  }
}

void Runtime::RemoveFromLists(Component* c) {
  for (int p = 0; p < 3; ++p) {
    if (c->listIndex_[p] < 0) continue;
    // Nulled rather than erased: a pass may be walking this list, and erasing would shift later
    // components away from their listIndex_.
    impl_->lists[p][size_t(c->listIndex_[p])] = nullptr;
    c->listIndex_[p] = -1;
    ++impl_->holes[p];
  }
}

void Runtime::EndOfFrame() {
  // Goes before the destroys, so these routines still see objects that are due to be destroyed
  // this frame.
  RunEndOfFrameRoutines();
  // Taken out first: a Destroy called from an OnDestroy goes into the emptied queue and is looked
  // at next frame. Entries not yet due are put back.
  auto destroys = std::move(impl_->destroys);
  impl_->destroys.clear();
  for (auto& d : destroys) {
    if (!d.target) continue;
    if (d.due > Time::time + kTimeEpsilon) {
      impl_->destroys.push_back(d);
      continue;
    }
    DestroyImmediate(d.target.get());
  }
  if (hasPendingScene_ && Time::frameCount >= pendingSceneFrame_) ApplySceneLoad();
  for (FrameSystem* s : std::vector(systems_)) s->EndOfFrame();
}

// ---------------------------------------------------------------- lifecycle

void Runtime::Enable(Component* c) {
  // Awake runs once, even for a component that is itself disabled, since enabled_ is checked
  // further down. The flag is set before the call so that an Enable from within Awake does not
  // wake it again.
  if (!c->awoken_) {
    c->awoken_ = true;
    Guard(c, "Awake", [&] { c->Awake(); });
  }
  // Checked after Awake, which may have destroyed the component, disabled it or deactivated its
  // object. An OnEnable already given is not repeated.
  if (c->destroyed_ || !c->enabled_ || c->enabledCalled_) return;
  if (!c->gameObject_->activeInHierarchy()) return;
  c->enabledCalled_ = true;
  Guard(c, "OnEnable", [&] { c->OnEnable(); });
  // OnEnable may have disabled the component again, and then it must not be queued or listed.
  if (!c->enabledCalled_) return;
  // Start runs once in a component's life: one that has had it goes straight back to the phase
  // lists, another waits for the next RunStarts.
  if (c->started_) {
    AddToLists(c);
  } else if (!c->pendingStart_) {
    c->pendingStart_ = true;
    impl_->pendingStarts.emplace_back(c);
  }
}

void Runtime::Disable(Component* c) {
  RemoveFromLists(c);
  if (!c->enabledCalled_) return;
  // Cleared before the callback, so that a nested Disable returns early and each OnEnable is
  // matched by one OnDisable.
  c->enabledCalled_ = false;
  Guard(c, "OnDisable", [&] { c->OnDisable(); });
}

void Runtime::Awaken(GameObject* root) {
  // An object's components and then its children, each list as it stands when its turn comes.
  // The lists share one stack each, also with an Awake that makes objects, so that waking a
  // scene costs no allocation per object.
  auto& components = impl_->wakingComponents;
  auto& children = impl_->wakingChildren;
  auto walk = [&](auto& self, GameObject* o) -> void {
    if (!o->activeInHierarchy() || o->destroyed_) return;
    // Each level uses the stack from here up and cuts it back when done. If this object's three
    // components fill slots 0 to 2, an Awake that makes an object works from slot 3 on and leaves
    // 0 to 2 alone. Access is by index because such nesting can reallocate the vector.
    const size_t firstComponent = components.size();
    components.insert(components.end(), o->components_.begin(), o->components_.end());
    for (size_t i = firstComponent, end = components.size(); i < end; ++i)
      if (!components[i]->destroyed_) Enable(components[i]);
    components.resize(firstComponent);
    const size_t firstChild = children.size();
    children.insert(children.end(), o->transform_->children_.begin(),
                    o->transform_->children_.end());
    for (size_t i = firstChild, end = children.size(); i < end; ++i)
      self(self, children[i]->gameObject());
    children.resize(firstChild);
  };
  walk(walk, root);
}

void Runtime::ActivationChanged(GameObject* object, bool wasActive) {
  // The caller passes the state from before its change. Switching an object under an inactive
  // parent leaves both values false, so nothing runs.
  bool now = object->activeInHierarchy();
  if (wasActive == now) return;
  if (now) {
    Awaken(object);
    return;
  }
  ForEachInTree(object, [&](GameObject* o) {
    // Objects under an inactive child were not active before either.
    if (o != object && !o->activeSelf_) return;
    for (Component* c : std::vector(o->components_)) {
      Disable(c);
      StopRoutines(c);
    }
  });
}

void Runtime::ComponentEnabledChanged(Component* c) {
  // Disabling a component on its own leaves its routines and delayed calls in place. Deactivating
  // its object stops the routines as well, and destroying it also cancels the calls.
  if (c->enabled_) {
    Enable(c);
  } else {
    Disable(c);
  }
}

void Runtime::ComponentAdded(Component* c) {
  if (c->gameObject_->activeInHierarchy()) Enable(c);
}

void Runtime::RootChanged(GameObject* o, int scene, bool detached) {
  // roots_ holds objects without a parent that are placed in a scene. One that gained a parent
  // leaves the list; one that lost its parent takes the given scene and joins unless detached.
  if (o->transform_->parent_) {
    std::erase(roots_, o);
    return;
  }
  o->scene_ = scene;
  o->detached_ = detached;
  if (!detached && std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}

void Runtime::TransformMoved(Transform* watched) {
  impl_->movedTransforms.emplace_back(watched);
}

std::vector<Transform*> Runtime::TakeMovedTransforms() {
  std::vector<Transform*> moved;
  moved.reserve(impl_->movedTransforms.size());
  for (const auto& ref : impl_->movedTransforms)
    if (Transform* t = ref.get()) {
      // Cleared as it is handed over, so that a later move can list the transform again.
      // Transforms destroyed since they were listed are dropped.
      t->listedMoved_ = false;
      moved.push_back(t);
    }
  impl_->movedTransforms.clear();
  return moved;
}

GameObject* Runtime::NewObject(std::string name, size_t components) {
  auto* o = new GameObject;
  o->components_.reserve(components);
  o->name = std::move(name);
  o->index_ = &index_;
  index_.Add(o);
  // Until PlaceInScene the object belongs to no scene and is not among the roots.
  o->detached_ = true;
  o->transform_ = static_cast<Transform*>(o->AddComponent(TypeOf<Transform>()));
  return o;
}

void Runtime::PlaceInScene(GameObject* o, Transform* parent) {
  o->scene_ = sceneCounter_;
  o->detached_ = false;
  if (parent) {
    o->transform_->SetParent(parent, false);
  } else {
    roots_.push_back(o);
  }
}

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
  GameObject* o = NewObject(std::move(name));
  PlaceInScene(o, parent);
  // Woken after it is placed, so that Awake already sees the parent.
  if (o->activeInHierarchy()) Awaken(o);
  return o;
}

void Runtime::DestroyTree(GameObject* o) {
  // First every callback, so that OnDestroy code still sees its neighbours; then memory.
  // Depth first, each parent before its children; nothing runs while the tree is gathered.
  std::vector<GameObject*> tree, stack{o};
  while (!stack.empty()) {
    tree.push_back(stack.back());
    stack.pop_back();
    const auto& children = tree.back()->transform_->children_;
    // Pushed last to first, so that they pop in sibling order: a root with children A and B, where
    // A holds A1, is gathered as root, A, A1, B.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      stack.push_back((*child)->gameObject());
  }
  std::vector<Component*> components;
  for (GameObject* g : tree) {
    g->destroyed_ = true;
    // A copy, since the callbacks may add or remove components while the loop runs.
    components.assign(g->components_.begin(), g->components_.end());
    for (Component* c : components) {
      Disable(c);
      StopRoutines(c);
      CancelDelayedCalls(c, "");
      // A component that was never woken gets no OnDestroy.
      if (c->awoken_ && !c->destroyed_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
      c->destroyed_ = true;
    }
  }
  // Systems hear of the objects after the callbacks and before the memory goes, so they can still
  // read them while letting go.
  for (FrameSystem* s : systems_)
    for (GameObject* g : tree) s->OnObjectDestroyed(g);
  // Unlinking the top is enough, as the rest of the tree goes with it.
  Transform* t = o->transform_;
  if (t->parent_) {
    std::erase(t->parent_->children_, t);
  } else {
    std::erase(roots_, o);
  }
  // Backwards, so that children are freed before their parents. Components are released through
  // their type, then the list is emptied so that the object is not deleted holding pointers to
  // them.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* g = *it;
    for (Component* c : g->components_) c->type_->destroy(c);
    g->components_.clear();
    delete g;
  }
}

void Runtime::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (!go->destroyed_) DestroyTree(go);
    return;
  }
  auto* c = dynamic_cast<Component*>(object);
  if (!c || c->destroyed_) return;
  // An object cannot do without its transform, so destroying the transform destroys the whole
  // object.
  if (c == c->gameObject_->transform_) {
    DestroyImmediate(c->gameObject_);
    return;
  }
  Disable(c);
  StopRoutines(c);
  CancelDelayedCalls(c, "");
  if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
  c->destroyed_ = true;
  std::erase(c->gameObject_->components_, c);
  c->type_->destroy(c);
}

void Runtime::Destroy(Object* object, float delay) {
  if (!object) return;
  // Carried out in EndOfFrame. A delay of 0 means the end of this frame; 0.5 asked for at time 10
  // means the first frame whose time reaches 10.5. The reference lets the target go earlier by
  // another way.
  impl_->destroys.push_back({ObjectRef<Object>(object), Time::time + delay});
}

void Runtime::MarkPersistent(GameObject* object) {
  if (!object) return;
  Transform* root = object->transform_->root();
  // Scene 0 is what LoadSceneFile spares. The mark goes on the root, so persisting a child keeps
  // the whole tree it hangs in; UnloadAll still removes it.
  root->gameObject()->scene_ = 0;
}

void Runtime::ApplicationPause(bool paused) {
  // Gathered before the first callback, so that a callback may destroy objects; the references
  // skip those that went.
  std::vector<ObjectRef<Component>> targets;
  for (GameObject* r : std::vector(roots_))
    ForEachInTree(r, [&](GameObject* o) {
      if (o->activeInHierarchy())
        for (Component* c : o->components_)
          if (c->enabledCalled_) targets.emplace_back(c);
    });
  for (auto& ref : targets)
    if (Component* c = ref.get())
      Guard(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

// ---------------------------------------------------------------- objects

GameObject* Runtime::FindPath(std::string_view path) const {
  if (path.starts_with('/')) path.remove_prefix(1);
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  // "/Canvas/Panel" gives "Canvas" here and leaves "Panel" for Find. Roots may share a name: when
  // one lacks the rest of the path, the next with that name is tried.
  std::string_view first = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->destroyed_ || r->name != first) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform_->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

GameObject* Runtime::PrefabTemplate(std::string_view name, std::vector<LoadError>* errors) {
  // Successful builds are kept, failed ones are not, so asking again after a failure builds again.
  if (auto it = impl_->prefabs.find(name); it != impl_->prefabs.end()) return it->second;
  if (!IsPlainName(name)) {
    if (errors) errors->push_back({std::string(name), "", "", "a prefab name is a plain name"});
    return nullptr;
  }
  std::vector<LoadError> local;
  if (std::string cycle = PrefabCycle(name); !cycle.empty()) {
    local.push_back({std::string(name), "", "", "prefab references form a cycle: " + cycle});
  } else {
    // The chain of prefabs under construction. If A refers to B and B back to A, the nested
    // request for A finds its name here and reports a cycle instead of recursing without end.
    impl_->prefabsBuilding.emplace_back(name);
    GameObject* t = SceneBuilder(*this).BuildPrefab(name, local);
    impl_->prefabsBuilding.pop_back();
    if (t) impl_->prefabs.emplace(std::string(name), t);
  }
  // A caller that passes a list gets the errors there; otherwise they are logged.
  if (errors) {
    errors->insert(errors->end(), local.begin(), local.end());
  } else {
    for (const auto& e : local) Debug::LogError(e.ToString());
  }
  auto built = impl_->prefabs.find(name);
  return built == impl_->prefabs.end() ? nullptr : built->second;
}

std::string Runtime::PrefabCycle(std::string_view name) const {
  return SceneBuilder::CycleThrough(impl_->prefabsBuilding, name);
}

GameObject* Runtime::Clone(GameObject* original, Transform* parent, const Pose* pose) {
  GameObject* copy = SceneBuilder(*this).Copy(original);
  PlaceInScene(copy, parent);
  // Applied after the parent is set, which would otherwise shift it, and before waking, so that
  // Awake sees the final place.
  if (pose) {
    copy->transform_->setPosition(pose->position);
    copy->transform_->setRotation(pose->rotation);
  }
  if (copy->activeInHierarchy()) Awaken(copy);
  return copy;
}

// ---------------------------------------------------------------- scenes

bool Runtime::IsPlainName(std::string_view name) {
  // Without slashes a name cannot lead out of its folder. "level.1" passes, while "a..b" and
  // "../x" do not. The cast to unsigned char is needed because isalnum is undefined for negative
  // values.
  if (name.empty() || name == "." || name == "..") return false;
  for (char ch : name)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == ' ' ||
          ch == '.'))
      return false;
  return name.find("..") == std::string_view::npos;
}

std::filesystem::path Runtime::SceneFile(std::string_view name) const {
  // Does not check the name itself; LoadScene does so before it calls this.
  return dataDir_ / "scenes" / (std::string(name) + ".json");
}

void Runtime::RequestSceneLoad(std::string name, bool background) {
  // The first request wins until it is applied; later ones are ignored.
  if (hasPendingScene_) return;
  hasPendingScene_ = true;
  pendingScene_ = std::move(name);
  // Asked for in frame 10, a plain load happens at the end of frame 10 and a background one at the
  // end of frame 12.
  pendingSceneFrame_ = Time::frameCount + (background ? 2 : 0);
}

void Runtime::ApplySceneLoad() {
  // Cleared first, so that a failed load is not tried again each frame.
  hasPendingScene_ = false;
  for (const auto& e : LoadScene(pendingScene_)) Debug::LogError(e.ToString());
}

std::vector<LoadError> Runtime::LoadScene(std::string_view name) {
  if (!IsPlainName(name))
    return {{std::string(name), "", "", "a scene name is a plain name, not a path"}};
  return LoadSceneFile(SceneFile(name), std::string(name));
}

std::vector<LoadError> Runtime::LoadSceneFile(const std::filesystem::path& file,
                                              std::string sceneName) {
  std::vector<LoadError> errors;
  std::vector<GameObject*> built = SceneBuilder(*this).BuildScene(file, errors);
  // The new scene is built before the old one is touched, so a file with errors leaves the current
  // scene running.
  if (!errors.empty()) return errors;

  for (GameObject* r : std::vector(roots_))
    if (r->scene_ != 0 && !r->destroyed_) DestroyTree(r);
  // Drops a request made by the old scene's last callbacks. One made by an Awake below comes later
  // and is kept.
  hasPendingScene_ = false;
  ++sceneCounter_;
  sceneName_ = std::move(sceneName);
  // Roots are all listed before the first is woken, so an Awake can find the others by path.
  for (GameObject* r : built) {
    r->scene_ = sceneCounter_;
    roots_.push_back(r);
  }
  for (GameObject* r : built)
    if (!r->destroyed_) Awaken(r);
  return {};
}

std::vector<LoadError> Runtime::CheckSceneFile(const std::filesystem::path& file) {
  std::vector<LoadError> errors;
  std::vector<GameObject*> built = SceneBuilder(*this).BuildScene(file, errors);
  // The objects were neither placed nor woken, so they are discarded without destroy callbacks.
  for (GameObject* r : built) SceneBuilder::Discard(r);
  return errors;
}

void Runtime::UnloadAll() {
  // Takes persistent objects too. The runtime's parts and systems stay, so their state is cleared
  // rather than the systems removed.
  DestroyAll();
  sceneName_.clear();
  fixedAccumulator_ = 0;
  for (FrameSystem* s : std::vector(systems_)) s->Clear();
  Time::Reset();
  ClassState::ResetAll();
}

void Runtime::DestroyAll() {
  // Roots go before the templates and queues, because their callbacks may still use these; what
  // the callbacks queued is then cleared with the rest.
  for (GameObject* r : std::vector(roots_))
    if (!r->destroyed_) DestroyTree(r);
  roots_.clear();
  for (auto& [name, t] : impl_->prefabs) SceneBuilder::Discard(t);
  impl_->prefabs.clear();
  for (size_t i = 0; i < impl_->tasks.size(); ++i)
    if (RoutineTask* t = impl_->tasks[i]) DestroyTask(t);
  impl_->tasks.clear();
  impl_->taskHoles = 0;
  impl_->delayed.clear();
  impl_->destroys.clear();
  impl_->pendingStarts.clear();
  for (auto& l : impl_->lists) l.clear();
  hasPendingScene_ = false;
}

// ---------------------------------------------------------------- routines

RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
  // An empty routine gives a handle with id 0, which tests false; so does a refused start, where
  // the frame is freed with the routine argument.
  if (!routine) return {};
  if (!owner->gameObject_->activeInHierarchy() || owner->destroyed_) {
    Debug::LogError("routine not started: " + owner->Label() + " is inactive");
    return {};
  }
  RoutineTask* task = NewTask();
  task->id = impl_->nextTaskId++;
  task->owner = owner;
  // From here the task owns the frame, and DestroyTask destroys it. The promise needs its task
  // before the first resume, since waits are written through it.
  Routine::Handle root = routine.Release();
  root.promise().task = task;
  task->root = task->leaf = root;
  task->index = impl_->tasks.size();
  impl_->tasks.push_back(task);
  ++owner->routines_;
  // Made before resuming: a routine that ends without waiting has its task freed inside
  // ResumeTask.
  RoutineHandle handle{task->id};
  ResumeTask(task);
  return handle;
}

RoutineTask* Runtime::NewTask() {
  return new (impl_->taskStore.Allocate()) RoutineTask;
}

void Runtime::ForgetWait(RoutineTask* task) {
  if (task->wait.kind == RoutineWait::Kind::EndOfFrame) --impl_->endOfFrameWaits;
  task->wait = {};
}

void Runtime::CountEndOfFrameWait() {
  ++impl_->endOfFrameWaits;
}

void Runtime::ResumeTask(RoutineTask* task) {
  ForgetWait(task);
  ResumeUnwaited(task);
}

// The routine pass resumes only routines whose wait is not the end of the frame, so it skips
// the end-of-frame count and clears only the kind: a routine that suspends without saying
// what it waits for is due again next pass.
inline void Runtime::ResumeUnwaited(RoutineTask* task) {
  task->wait.kind = RoutineWait::Kind::None;
  task->running = true;
  // Runs until the chain suspends or its root ends. Awaiting and finishing inner routines move the
  // leaf meanwhile, so the next resume enters whichever routine is innermost then.
  task->leaf.resume();
  task->running = false;
  // Where a routine stopped during its own run really ends, now that running is false and
  // DestroyTask may free it.
  if (task->root.done() || task->cancelled) EndTask(task);
}

void Runtime::EndTask(RoutineTask* task) {
  if (task->root.done()) {
    // An inner routine's exception is rethrown into its parent by await_resume, so what nobody
    // caught ends up in the root's promise.
    if (auto error = Routine::Handle::from_address(task->root.address()).promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        ReportTaskError(task, "a routine", e.what());
      } catch (...) {
        ReportTaskError(task, "a routine", "unknown error");
      }
    }
    task->finished = true;
  }
  DestroyTask(task);
}

void Runtime::ReportTaskError(RoutineTask* task, std::string_view what, std::string_view error) {
  if (task->owner) {
    ReportError(task->owner, what, error);
  } else {
    Debug::LogError("error in " + std::string(what) + " of " + impl_->formerOwners[task] + ": " +
                    std::string(error));
  }
}

void Runtime::DestroyTask(RoutineTask* task) {
  if (task->running) {
    // It ends when it next waits. Its owner may be gone by then, and its pool slot taken by
    // a newcomer: let go of the owner now.
    task->cancelled = true;
    if (task->owner) {
      --task->owner->routines_;
      impl_->formerOwners[task] = task->owner->Label();
      task->owner = nullptr;
    }
    return;
  }
  // A null owner means that the task was stopped while it ran, so its saved label is no longer
  // needed.
  if (task->owner) {
    --task->owner->routines_;
  } else {
    impl_->formerOwners.erase(task);
  }
  ForgetWait(task);
  // A hole instead of an erase, because RunRoutines may be walking the table and other tasks rely
  // on their index.
  impl_->tasks[task->index] = nullptr;
  ++impl_->taskHoles;
  // Frees the root's frame, and with it the routines that frame holds.
  task->root.destroy();
  task->~RoutineTask();
  impl_->taskStore.Free(task);
}

void Runtime::RunRoutines() {
  auto& tasks = impl_->tasks;
  // Routines started during the pass have already run to their first wait and are first checked
  // next frame.
  const size_t n = tasks.size();
  const double now = Time::time + kTimeEpsilon;
  const uint64_t frame = Time::frameCount;
  for (size_t i = 0; i < n; ++i) {
    RoutineTask* t = tasks[i];
    if (!t) continue;
    const RoutineWait& w = t->wait;
    bool due = false;
    switch (w.kind) {
      case RoutineWait::Kind::NextFrame:
        // A wait begun in frame 7 is due from frame 8 on.
        due = frame > w.frame;
        break;
      case RoutineWait::Kind::Seconds:
        due = now >= w.until;
        break;
      case RoutineWait::Kind::EndOfFrame:
        break;
      case RoutineWait::Kind::Condition:
        // A condition may stop its own routine: the routine ends after the check.
        t->running = true;
        try {
          due = (*w.condition)();
        } catch (const std::exception& e) {
          ReportTaskError(t, "a routine's wait", e.what());
          // A condition that throws ends its routine, rather than failing again each frame.
          t->cancelled = true;
        }
        t->running = false;
        if (t->cancelled) {
          DestroyTask(t);
          continue;
        }
        break;
      case RoutineWait::Kind::None:
        due = true;
        break;
    }
    if (due) ResumeUnwaited(t);
  }
  // Compacted after the pass, when indices may move. A table of 100 slots needs 67 holes, and the
  // added 16 spares small tables frequent rebuilds. Start order is kept.
  if (impl_->taskHoles > tasks.size() / 2 + 16) {
    std::erase(tasks, nullptr);
    for (size_t i = 0; i < tasks.size(); ++i) tasks[i]->index = i;
    impl_->taskHoles = 0;
  }
}

void Runtime::RunEndOfFrameRoutines() {
  auto& tasks = impl_->tasks;
  const size_t n = tasks.size();
  // Stops as soon as nobody is left waiting, so a frame without such waits costs nothing. A
  // routine that waits for the end of the frame again is behind the index and resumes next frame.
  for (size_t i = 0; i < n && impl_->endOfFrameWaits > 0; ++i)
    if (tasks[i] && tasks[i]->wait.kind == RoutineWait::Kind::EndOfFrame) ResumeTask(tasks[i]);
}

void Runtime::StopRoutine(RoutineHandle handle) {
  // Ids start at 1, so an empty handle matches nothing, and neither does that of a routine that
  // has ended.
  for (RoutineTask* t : impl_->tasks)
    if (t && t->id == handle.id) {
      DestroyTask(t);
      return;
    }
}

void Runtime::StopRoutines(Component* owner) {
  auto& tasks = impl_->tasks;
  // DestroyTask lowers the owner's count, also for a routine that is running now, so the search
  // ends with the last one found.
  for (size_t i = 0; i < tasks.size() && owner->routines_ > 0; ++i)
    if (tasks[i] && tasks[i]->owner == owner) DestroyTask(tasks[i]);
}

size_t Runtime::routineCount() const {
  return impl_->tasks.size() - impl_->taskHoles;
}

// ---------------------------------------------------------------- delayed calls

void Runtime::AddDelayedCall(Component* owner, const MethodInfo* method, double due) {
  impl_->delayed.push_back({ObjectRef<Component>(owner), method, due});
}

void Runtime::CancelDelayedCalls(Component* owner, std::string_view name) {
  std::erase_if(impl_->delayed, [&](const Impl::DelayedCall& d) {
    // An empty name matches each of the owner's calls, which is how the destroy paths cancel them
    // together.
    return d.owner.get() == owner && (name.empty() || d.method->name == name);
  });
}

bool Runtime::HasDelayedCall(const Component* owner, std::string_view name) const {
  for (const auto& d : impl_->delayed)
    if (d.owner.get() == owner && (name.empty() || d.method->name == name)) return true;
  return false;
}

void Runtime::RunDelayedCalls() {
  const double now = Time::time + kTimeEpsilon;
  std::vector<Impl::DelayedCall> due;
  // Due calls leave the queue before the first one runs. A call added by one of them waits for the
  // next frame at the earliest, and a cancel made by one of them no longer reaches those already
  // taken.
  std::erase_if(impl_->delayed, [&](const Impl::DelayedCall& d) {
    if (!d.owner) return true;
    if (d.due > now) return false;
    due.push_back(d);
    return true;
  });
  // Earlier due times run first; calls with equal times keep the order in which they were added.
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due < b.due; });
  PathContext context;
  // The owner is looked up again at each turn, since an earlier call may have destroyed it.
  for (auto& d : due)
    if (Component* c = d.owner.get())
      Guard(c, d.method->name.c_str(),
            [&] { d.method->call(c->type_->cast(c), nullptr, context); });
}
