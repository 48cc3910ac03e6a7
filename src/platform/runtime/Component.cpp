/*
 * Answers questions about a component from its owning object and its type, and passes changes of
 * its enabled state to the runtime. On destruction it takes itself out of the index that lists it.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneIndex.h"
#include "platform/runtime/Transform.h"

namespace {
constexpr unsigned kSkipUpdate = 1, kSkipFixedUpdate = 2, kSkipLateUpdate = 4;
}

Component::~Component() {
  if (index_) index_->Remove(this);
}

Transform* Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name;
}

std::string Component::Label() const {
  return type_->name + " on " + (gameObject_ ? gameObject_->Path() : std::string("?"));
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive object just the flag changes, since isActiveAndEnabled is false before and
  // after.
  if (gameObject_->activeInHierarchy()) Runtime::Get().ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

// The base versions only tell the runtime that a type has no such phase, so that the phase
// stops visiting its components.
void Component::Update() {
  // The flag sits in the type's table, shared by its components, so an override that calls this
  // base version sets it for the whole type.
  type_->skipPhases |= kSkipUpdate;
}
void Component::FixedUpdate() {
  type_->skipPhases |= kSkipFixedUpdate;
}
void Component::LateUpdate() {
  type_->skipPhases |= kSkipLateUpdate;
}
