/*
 * Moves an object, or its UI offset, in a straight line when a bool parameter turns true, and runs
 * the IK callbacks of its components. The setters only store values; LateUpdate compares them with
 * those seen last time, starts a motion on a change and advances it. At most one motion runs, and
 * a newly started one replaces it from wherever the object is then.
 */
#include "platform/ui/Animator.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/RectLayout.h"

namespace {
const char* KindName(AnimatorParameter::Kind k) {
  return k == AnimatorParameter::Kind::Bool ? "bool" : "float";
}
}  // namespace

const AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameter::Kind kind) const {
  // The kind has to match too: a float parameter is not found as a bool. Callers then change
  // nothing, or read false or 0.
  auto it = parameters.find(name);
  if (it != parameters.end() && it->second.kind == kind) return &it->second;
  // Once per name, so a parameter set every frame does not flood the log.
  if (reported_.emplace(name).second)
    Debug::LogError(Label() + " has no " + KindName(kind) + " parameter '" + std::string(name) +
                    "'");
  return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Find(name, AnimatorParameter::Kind::Bool))
    parameters.find(name)->second.value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const AnimatorParameter* p = Find(name, AnimatorParameter::Kind::Bool);
  return p && p->value != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Find(name, AnimatorParameter::Kind::Float)) parameters.find(name)->second.value = value;
}

float Animator::GetFloat(std::string_view name) const {
  const AnimatorParameter* p = Find(name, AnimatorParameter::Kind::Float);
  return p ? p->value : 0.0f;
}

void Animator::setMotions(std::vector<AnimatorMotion> motions) {
  for (size_t i = 0; i < motions.size(); ++i) {
    auto it = parameters.find(motions[i].when);
    if (it == parameters.end() || it->second.kind != AnimatorParameter::Kind::Bool)
      throw FieldError("[" + std::to_string(i) + "].when",
                       "no bool parameter '" + motions[i].when +
                           "' (define it under \"parameters\", before \"motions\")");
  }
  // Reached only when every motion has passed the check, so a throw leaves the old list in force.
  // The running index refers to the old list and is dropped with it.
  motions_ = std::move(motions);
  running_ = -1;
}

IKGoal& Animator::Goal(AvatarIKGoal g) {
  switch (g) {
    case AvatarIKGoal::LeftFoot:
      return leftFoot;
    case AvatarIKGoal::RightFoot:
      return rightFoot;
    case AvatarIKGoal::LeftHand:
      return leftHand;
    case AvatarIKGoal::RightHand:
      break;
  }
  return rightHand;
}

const IKGoal& Animator::Goal(AvatarIKGoal g) const {
  return const_cast<Animator*>(this)->Goal(g);
}

// Motions go first, so the IK callbacks see this frame's position.
void Animator::LateUpdate() {
  StartMotions();
  Advance(Time::deltaTime);
  if (ikPass) RunIKPass();
}

// A motion starts when its parameter has turned true since the last evaluation, however it
// was set (code, a script, a copy).
void Animator::StartMotions() {
  for (size_t i = 0; i < motions_.size(); ++i) {
    auto it = parameters.find(motions_[i].when);
    bool on = it != parameters.end() && it->second.value != 0;
    bool& was = seen_[motions_[i].when];
    // If several motions start at once, the last in the list wins. A parameter turning false does
    // not stop a running motion.
    if (on && !was) {
      running_ = int(i);
      from_ = Current(motions_[i]);
      elapsed_ = 0;
    }
  }
  // Updated in a second loop because motions can share a parameter: doing it above would hide the
  // change from the later ones.
  for (const auto& m : motions_) {
    auto it = parameters.find(m.when);
    seen_[m.when] = it != parameters.end() && it->second.value != 0;
  }
}

void Animator::Advance(float dt) {
  if (running_ < 0) return;
  const AnimatorMotion& m = motions_[size_t(running_)];
  elapsed_ += dt;
  // From 0 to 10 in 0.5 s, a first frame of 0.1 s gives t = 0.2 and places it at 2. A duration of
  // 0 arrives in the frame it starts.
  float t = m.duration > 0 ? Mathf::Clamp01(elapsed_ / m.duration) : 1.0f;
  Place(m, Vector3::Lerp(from_, m.to, t));
  if (t >= 1) running_ = -1;
}

Vector3 Animator::Current(const AnimatorMotion& m) const {
  if (!m.uiOffset) return transform()->localPosition();
  auto* layout = GetComponent<RectLayout>();
  return layout ? Vector3{layout->offset.x, layout->offset.y, 0} : Vector3{};
}

void Animator::Place(const AnimatorMotion& m, Vector3 value) {
  if (!m.uiOffset) {
    transform()->setLocalPosition(value);
  } else if (auto* layout = GetComponent<RectLayout>()) {
    layout->offset = {value.x, value.y};
  } else if (!reportedLayout_) {
    reportedLayout_ = true;
    Debug::LogError(Label() + " moves a UI offset, but its object has no RectLayout");
  }
}

void Animator::RunIKPass() {
  Runtime& rt = Runtime::Get();
  // Held weakly: one component's pass may destroy another at once.
  std::vector<ObjectRef<Component>> components(gameObject()->components().begin(),
                                               gameObject()->components().end());
  for (const auto& ref : components) {
    Component* c = ref.get();
    // Checked at each component's turn, so one that an earlier callback disabled is skipped.
    if (!c || c == this || !c->isActiveAndEnabled()) continue;
    rt.Guard(c, "OnAnimatorIK", [c] { ComponentCallbacks::AnimatorIK(c, 0); });
  }
}
