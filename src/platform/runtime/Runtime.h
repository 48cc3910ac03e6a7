// Runtime.h — the frame loop and everything it owns: objects, their lifecycle, routines,
// delayed calls, scenes and the systems (physics, tweens, rendering) that hook into a frame.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/SceneIndex.h"
#include "platform/runtime/Time.h"

// Something the frame loop drives besides components: the physics world, tweens, rendering.
class FrameSystem {
public:
  virtual ~FrameSystem() = default;
  virtual void FixedStep(float /*dt*/) {}  // after FixedUpdate: physics step, trigger calls
  virtual void Tween(float /*dt*/) {}      // after LateUpdate
  virtual void Render() {}                 // windowed runs
  virtual void EndOfFrame() {}             // last of all: input forgets this frame's presses
  virtual void OnObjectDestroyed(GameObject*) {}
  virtual void Clear() {}  // a process restart: forget everything
};

struct Pose {
  Vector3 position;
  Quaternion rotation;
};

// One problem found while reading a scene or prefab file.
struct LoadError {
  std::string file, objectPath, field, message;
  std::string ToString() const;
};

class Runtime {
public:
  // A runtime of its own: its type registry, scenes, clock and frame systems. While it lives
  // it is the current runtime, the one the game-facing static calls (Get, SceneManager, Time,
  // tweens, PhysicsWorld::Get...) act on; destroying it destroys its objects and its parts and
  // makes the runtime before it current again, its clock as it was.
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The current runtime: the process's own, made on first use, unless another is alive.
  static Runtime& Get();

  // A part of this runtime, made on first use and destroyed with it (its physics world, its
  // tween phase): one of each type. A part that is a FrameSystem joins the frames.
  template <class T>
  T& Part();
  // Gives every runtime a T: the current one now, and each one made later when it is made.
  template <class T>
  static void PartOfEvery();

  // ---- set-up ----
  TypeRegistry& types() { return types_; }
  void SetDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  void SetUserDataDir(std::filesystem::path dir) { userDataDir_ = std::move(dir); }
  const std::filesystem::path& userDataDir() const { return userDataDir_; }
  void AddSystem(FrameSystem* system);
  void RemoveSystem(FrameSystem* system);

  // ---- frames ----
  // A frame owes at most this many fixed steps; a longer backlog (a huge time scale or frame
  // time) is dropped rather than run for ever.
  static constexpr int kMostFixedStepsPerFrame = 10000;
  void Frame(double realDeltaSeconds);
  bool isFixedStepping() const { return fixedStepping_; }

  // ---- scenes ----
  // Applied at the end of this frame (plain) or of the frame after next (background); the
  // first request wins until it is applied.
  void RequestSceneLoad(std::string name, bool background);
  // Loads at once; on errors the loaded scene stays as it was and the errors are returned.
  std::vector<LoadError> LoadScene(std::string_view name);
  std::vector<LoadError> LoadSceneFile(const std::filesystem::path& file, std::string sceneName);
  const std::string& activeSceneName() const { return sceneName_; }
  // Every object, persistent ones included, and every class-wide value: a new process.
  void UnloadAll();
  // Reads a scene or prefab file without loading it (the data check).
  std::vector<LoadError> CheckSceneFile(const std::filesystem::path& file);
  std::filesystem::path SceneFile(std::string_view name) const;
  static bool IsPlainName(std::string_view name);

  // ---- objects ----
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  const std::vector<GameObject*>& roots() const { return roots_; }
  const SceneIndex& index() const { return index_; }  // every object and component made here
  GameObject* FindPath(std::string_view path) const;  // among loaded scenes, active or not
  GameObject* PrefabTemplate(std::string_view name, std::vector<LoadError>* errors = nullptr);
  // The templates being built that a reference to `name` would close into a cycle
  // ("a -> b -> a"), or empty: such a reference is a load error.
  std::string PrefabCycle(std::string_view name) const;
  // A copy of an object tree, placed at `pose` (world space) before it wakes.
  GameObject* Clone(GameObject* original, Transform* parent, const Pose* pose);
  void Destroy(Object* object, float delay);
  void DestroyImmediate(Object* object);
  void MarkPersistent(GameObject* object);
  void ApplicationPause(bool paused);

  // ---- lifecycle, called by objects ----
  void ActivationChanged(GameObject* object, bool wasActive);
  void ComponentEnabledChanged(Component* component);
  void ComponentAdded(Component* component);
  void RootChanged(GameObject* object, int scene, bool detached);
  void TransformMoved(Transform* watched);
  // The watched transforms whose world pose may have changed since the list was last taken,
  // in the order they moved.
  std::vector<Transform*> TakeMovedTransforms();
  // Calls a callback, logging any error it raises with the component's name.
  template <class F>
  void Guard(Component* c, const char* what, F&& f) noexcept {
    try {
      f();
    } catch (const std::exception& e) {
      ReportError(c, what, e.what());
    }
  }
  static void ReportError(Component* c, std::string_view what, std::string_view error);

  // ---- routines and delayed calls ----
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutines(Component* owner);
  void CountEndOfFrameWait();  // a routine began to wait for the end of the frame
  void AddDelayedCall(Component* owner, const MethodInfo* method, double due);
  void CancelDelayedCalls(Component* owner, std::string_view name);  // empty name: all
  bool HasDelayedCall(const Component* owner, std::string_view name) const;
  size_t routineCount() const;

private:
  friend class SceneBuilder;
  struct ParsedFile;  // a data file as the scene builder last read it
  ParsedFile& KeptParse(const std::filesystem::path& file);
  static size_t NextPartSlot();
  static std::vector<void (*)(Runtime&)>& StandardParts();
  // Not yet in any scene; with room for `components`, its transform included.
  GameObject* NewObject(std::string name, size_t components = 1);
  void PlaceInScene(GameObject* object, Transform* parent);  // in the newest scene, asleep
  struct Impl;
  std::unique_ptr<Impl> impl_;

  void RunStarts();
  void RunFixedSteps();
  template <int Phase>
  void RunPhase();
  void RunRoutines();
  void RunEndOfFrameRoutines();
  void RunDelayedCalls();
  void EndOfFrame();
  void ResumeTask(RoutineTask* task);
  void ResumeUnwaited(RoutineTask* task);
  void EndTask(RoutineTask* task);  // finished or stopped while it ran
  RoutineTask* NewTask();
  void ForgetWait(RoutineTask* task);
  void DestroyTask(RoutineTask* task);
  void ReportTaskError(RoutineTask* task, std::string_view what, std::string_view error);
  void Awaken(GameObject* object);  // Awake/OnEnable for an object tree newly active
  void Enable(Component* c);
  void Disable(Component* c);
  void DestroyTree(GameObject* object);
  void ApplySceneLoad();
  void DestroyAll();  // every object, prefab, routine and pending call
  void AddToLists(Component* c);
  void RemoveFromLists(Component* c);

  TypeRegistry types_;
  SceneIndex index_;
  std::filesystem::path dataDir_, userDataDir_;
  std::vector<GameObject*> roots_;
  std::vector<FrameSystem*> systems_;
  std::string sceneName_;
  int sceneCounter_ = 0;
  double fixedAccumulator_ = 0;
  bool fixedStepping_ = false;
  std::string pendingScene_;
  uint64_t pendingSceneFrame_ = 0;
  bool hasPendingScene_ = false;

  std::vector<std::shared_ptr<void>> parts_;  // by part slot
  std::vector<size_t> partOrder_;             // slots in the order the parts were made
  Runtime* previous_ = nullptr;               // current before this one
  Time::Readings previousClock_;              // its clock, given back when this one goes
  static inline Runtime* current_ = nullptr;
};

template <class T>
T& Runtime::Part() {
  static const size_t slot = NextPartSlot();
  if (slot < parts_.size() && parts_[slot]) return *static_cast<T*>(parts_[slot].get());
  auto part = std::make_shared<T>();  // may make parts of its own first
  if (parts_.size() <= slot) parts_.resize(slot + 1);
  parts_[slot] = part;
  partOrder_.push_back(slot);
  if constexpr (std::is_base_of_v<FrameSystem, T>) AddSystem(part.get());
  return *part;
}

template <class T>
void Runtime::PartOfEvery() {
  static const bool listed = [] {
    StandardParts().push_back([](Runtime& r) { r.Part<T>(); });
    return true;
  }();
  (void)listed;
  Get().Part<T>();
}
