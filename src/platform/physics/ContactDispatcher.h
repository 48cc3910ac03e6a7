// ContactDispatcher.h — turns "these colliders touch" into OnTriggerEnter, Stay and Exit,
// once per fixed step. Touching pairs come from the physics world and from scripted
// contacts (the script driver's `trigger` command and tests).
#pragma once
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/runtime/Runtime.h"

using ColliderPair = std::pair<Collider*, Collider*>;

// Something that knows which colliders touch: steps itself, then reports the pairs.
class ContactSource {
public:
  virtual ~ContactSource() = default;
  virtual void Step(float dt) = 0;
  virtual void CollectTouching(std::vector<ColliderPair>& out) = 0;
  virtual void Clear() {}
};

class ContactDispatcher : public FrameSystem {
public:
  static ContactDispatcher& Get();  // the current runtime's, made on first use

  void AddSource(ContactSource* source);
  void RemoveSource(ContactSource* source);

  // Scripted contacts: `other` starts or stops touching `trigger`.
  void BeginTouch(Collider* trigger, Collider* other);
  void EndTouch(Collider* trigger, Collider* other);

  void FixedStep(float dt) override;
  void Clear() override;

private:
  using RefPair = std::pair<ObjectRef<Collider>, ObjectRef<Collider>>;
  static bool Counts(Collider* a, Collider* b);
  static void Send(Collider* to, Collider* other, int kind);

  std::vector<ContactSource*> sources_;
  std::vector<RefPair> scripted_;
  std::vector<RefPair> touching_;  // pairs that touched at the last step, in order of contact
};
