/*
 * Steps each source once per fixed step, gathers the pairs they report together with the scripted
 * ones, and compares them with the pairs kept from the step before. Pairs in both lists give Stay,
 * new ones Enter and lost ones Exit, each sent to both sides. Pairs are kept as references that
 * are looked up at each use, since callbacks may destroy what they point to.
 */
#include "platform/physics/ContactDispatcher.h"

#include <algorithm>
#include <cstdint>

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"

namespace {
enum { kEnter, kStay, kExit };

bool Same(const std::pair<ObjectRef<Collider>, ObjectRef<Collider>>& p, Collider* a, Collider* b) {
  Collider* x = p.first.get();
  Collider* y = p.second.get();
  return (x == a && y == b) || (x == b && y == a);
}

// A pair of colliders, whichever way round it was found.
struct PairKey {
  // Compared low first, then high, which gives the sorted vectors in FixedStep their order.
  uintptr_t low, high;
  friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

// Colliders at 0x20 and 0x10 give {0x10, 0x20} whichever comes first.
PairKey KeyOf(const Collider* a, const Collider* b) {
  auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  return x < y ? PairKey{x, y} : PairKey{y, x};
}
}  // namespace

ContactDispatcher& ContactDispatcher::Get() {
  return Runtime::Get().Part<ContactDispatcher>();
}

void ContactDispatcher::AddSource(ContactSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
    sources_.push_back(source);
}

void ContactDispatcher::RemoveSource(ContactSource* source) {
  std::erase(sources_, source);
}

// A pair held already, either way round, is not added twice.
void ContactDispatcher::BeginTouch(Collider* trigger, Collider* other) {
  for (const auto& p : scripted_)
    if (Same(p, trigger, other)) return;
  scripted_.emplace_back(trigger, other);
}

void ContactDispatcher::EndTouch(Collider* trigger, Collider* other) {
  std::erase_if(scripted_, [&](const RefPair& p) { return Same(p, trigger, other); });
}

// Drops null, a collider with itself, two solids and inactive colliders. A pair that stops
// counting while it touches therefore gets its Exit at the next step.
bool ContactDispatcher::Counts(Collider* a, Collider* b) {
  return a && b && a != b && (a->isTrigger || b->isTrigger) && a->isActiveAndEnabled() &&
         b->isActiveAndEnabled();
}

void ContactDispatcher::Send(Collider* to, Collider* other, int kind) {
  if (!to) return;
  // The collider's object hears of it, and so does the object of the body it moves with.
  ObjectRef<GameObject> targets[2] = {to->gameObject(), nullptr};
  // Added only when it is another object, so that no object hears of one contact twice.
  if (Rigidbody* body = to->attachedRigidbody(); body && body->gameObject() != to->gameObject())
    targets[1] = body->gameObject();
  ObjectRef<Collider> otherRef(other);
  const char* what = kind == kEnter  ? "OnTriggerEnter"
                     : kind == kStay ? "OnTriggerStay"
                                     : "OnTriggerExit";
  for (const auto& ref : targets) {
    GameObject* target = ref.get();
    if (!target || !target->activeInHierarchy()) continue;
    // Walks a copy, because a callback may add or remove components; the references tell whether
    // this one and the other collider still exist.
    for (Component* c : std::vector(target->components())) {
      ObjectRef<Component> alive(c);
      if (!alive || !otherRef) continue;
      Runtime::Get().Guard(c, what, [&] {
        if (kind == kEnter) ComponentCallbacks::TriggerEnter(c, other);
        if (kind == kStay) ComponentCallbacks::TriggerStay(c, other);
        if (kind == kExit) ComponentCallbacks::TriggerExit(c, other);
      });
    }
  }
}

void ContactDispatcher::FixedStep(float dt) {
  std::vector<ColliderPair> found;
  for (ContactSource* s : sources_) {
    s->Step(dt);
    s->CollectTouching(found);
  }
  for (const auto& p : scripted_) found.emplace_back(p.first.get(), p.second.get());

  // Each touching pair once, in the order found; sorted keys keep the look-ups cheap when
  // hundreds of volumes are touched.
  std::vector<PairKey> touchingNow;
  std::vector<ColliderPair> now;
  // The first report of a pair wins: (A, B) from a source followed by a scripted (B, A) leaves one
  // entry, in the first order.
  for (auto [a, b] : found) {
    if (!Counts(a, b)) continue;
    PairKey k = KeyOf(a, b);
    auto at = std::lower_bound(touchingNow.begin(), touchingNow.end(), k);
    if (at != touchingNow.end() && *at == k) continue;
    touchingNow.insert(at, k);
    now.emplace_back(a, b);
  }
  // Keep the order of first contact, so that callbacks come in a stable order.
  std::vector<RefPair> ordered, exited;
  std::vector<PairKey> kept;
  for (const auto& p : touching_) {
    Collider* a = p.first.get();
    Collider* b = p.second.get();
    PairKey k = KeyOf(a, b);
    // A pair with a destroyed collider goes to the exited list too, but Send then passes nothing
    // on.
    if (a && b && std::binary_search(touchingNow.begin(), touchingNow.end(), k)) {
      ordered.push_back(p);
      kept.insert(std::lower_bound(kept.begin(), kept.end(), k), k);
    } else {
      exited.push_back(p);
    }
  }
  std::vector<RefPair> entered;
  for (auto [a, b] : now)
    if (!std::binary_search(kept.begin(), kept.end(), KeyOf(a, b))) entered.emplace_back(a, b);

  // Stored before any callback runs, so that a callback that calls Clear is not overwritten
  // afterwards. The loops below walk local lists.
  touching_ = ordered;
  touching_.insert(touching_.end(), entered.begin(), entered.end());

  for (const auto& p : ordered) {
    Send(p.first.get(), p.second.get(), kStay);
    Send(p.second.get(), p.first.get(), kStay);
  }
  for (const auto& p : entered) {
    Send(p.first.get(), p.second.get(), kEnter);
    Send(p.second.get(), p.first.get(), kEnter);
  }
  for (const auto& p : exited) {
    Send(p.first.get(), p.second.get(), kExit);
    Send(p.second.get(), p.first.get(), kExit);
  }
}

// Forgets the pairs without sending Exit.
void ContactDispatcher::Clear() {
  scripted_.clear();
  touching_.clear();
  for (ContactSource* s : sources_) s->Clear();
}
