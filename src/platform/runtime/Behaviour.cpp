/*
 * Passes a component's routines and delayed calls to the Runtime, which holds them under this
 * component as owner. Names are looked up in the component's registered type first. A failed
 * lookup is logged and nothing is scheduled, so callers get an empty handle rather than an
 * exception.
 */
#include "platform/runtime/Behaviour.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace {
// Lets a routine's argument name a scene object by path while it is being read.
class ScenePaths : public ReadContext {
public:
  GameObject* FindObject(std::string_view path) override { return Runtime::Get().FindPath(path); }
};
}  // namespace

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  return Runtime::Get().StartRoutine(this, std::move(routine));
}

RoutineHandle Behaviour::StartCoroutine(std::string_view name) {
  const RoutineInfo* r = type().FindRoutine(name);
  if (!r) {
    Debug::LogError("no routine '" + std::string(name) + "' on " + Label());
    return {};
  }
  // Checked before starting, since the call below passes a null argument.
  if (r->argument) {
    Debug::LogError("routine '" + std::string(name) + "' of " + Label() + " needs an argument");
    return {};
  }
  ScenePaths paths;
  return StartCoroutine(r->start(type().cast(this), nullptr, paths));
}

RoutineHandle Behaviour::StartCoroutine(std::string_view name, const Value& argument) {
  const RoutineInfo* r = type().FindRoutine(name);
  if (!r) {
    Debug::LogError("no routine '" + std::string(name) + "' on " + Label());
    return {};
  }
  ScenePaths paths;
  try {
    return StartCoroutine(r->start(type().cast(this), &argument, paths));
  } catch (const FieldError& e) {
    Debug::LogError("routine '" + std::string(name) + "' of " + Label() + ": " + e.what());
    return {};
  }
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
  Runtime::Get().StopRoutine(handle);
}
void Behaviour::StopAllCoroutines() {
  Runtime::Get().StopRoutines(this);
}

void Behaviour::Invoke(std::string_view name, float seconds) {
  const MethodInfo* m = type().Method(name);
  if (!m || m->argument) {
    Debug::LogError("no operation '" + std::string(name) + "' without argument on " + Label() +
                    " to call later");
    return;
  }
  // The due time is absolute game time: called at 10 s with a delay of 2.5, it is 12.5.
  Runtime::Get().AddDelayedCall(this, m, Time::time + seconds);
}

void Behaviour::CancelInvoke() {
  Runtime::Get().CancelDelayedCalls(this, "");
}
void Behaviour::CancelInvoke(std::string_view name) {
  // An empty name is ignored here because the overload above passes one to cancel every call.
  if (!name.empty()) Runtime::Get().CancelDelayedCalls(this, name);
}
bool Behaviour::IsInvoking(std::string_view name) const {
  return Runtime::Get().HasDelayedCall(this, name);
}
