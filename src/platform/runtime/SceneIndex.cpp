#include "platform/runtime/SceneIndex.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace {
// Where an object stands in a walk of the scenes: its root's place among the roots, then its
// place among its siblings at each level down.
std::vector<int> PlaceOf(const GameObject* o) {
  std::vector<int> place;
  const Transform* t = o->transform();
  for (; t->parent(); t = t->parent()) place.push_back(t->GetSiblingIndex());
  const auto& roots = Runtime::Get().roots();
  place.push_back(int(std::find(roots.begin(), roots.end(), t->gameObject()) - roots.begin()));
  std::reverse(place.begin(), place.end());
  return place;
}

// An object's place, then for a component its place among the object's components: the
// components of a parent come before those of its children.
using Key = std::pair<std::vector<int>, int>;

Key KeyOf(const GameObject* o) {
  return {PlaceOf(o), 0};
}

Key KeyOf(const Component* c) {
  const auto& on = c->gameObject()->components();
  return {PlaceOf(c->gameObject()), int(std::find(on.begin(), on.end(), c) - on.begin())};
}

template <class T>
void SortByKey(std::vector<T*>& items) {
  if (items.size() < 2) return;
  std::vector<std::pair<Key, T*>> keyed;
  keyed.reserve(items.size());
  for (T* item : items) keyed.emplace_back(KeyOf(item), item);
  // A parent's place is a prefix of its children's, so it sorts before them.
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < items.size(); ++i) items[i] = keyed[i].second;
}
}  // namespace

void SceneIndex::Add(Component* c) {
  const auto own = size_t(c->type().index);
  if (byType_.size() <= own) byType_.resize(own + 1);
  c->indexSlot_ = int(byType_[own].size());
  byType_[own].push_back(c);
}

void SceneIndex::Remove(Component* c) {
  if (c->indexSlot_ < 0) return;
  auto& own = byType_[size_t(c->type().index)];
  Component* last = own.back();
  own[size_t(c->indexSlot_)] = last;
  last->indexSlot_ = c->indexSlot_;
  own.pop_back();
  c->indexSlot_ = -1;
}

void SceneIndex::Add(GameObject* o) {
  // Objects come mostly in runs of one tag, the default one above all.
  if (!lastTag_ || lastTag_->first != o->tag()) lastTag_ = &*byTag_.try_emplace(o->tag()).first;
  auto& tagged = lastTag_->second;
  o->tagSlot_ = int(tagged.size());
  o->tagged_ = &tagged;
  tagged.push_back(o);
}

void SceneIndex::Remove(GameObject* o) {
  if (o->tagSlot_ < 0) return;
  auto& tagged = *o->tagged_;
  GameObject* last = tagged.back();
  tagged[size_t(o->tagSlot_)] = last;
  last->tagSlot_ = o->tagSlot_;
  tagged.pop_back();
  o->tagSlot_ = -1;
  o->tagged_ = nullptr;
}

const std::vector<GameObject*>& SceneIndex::WithTag(std::string_view tag) const {
  static const std::vector<GameObject*> none;
  auto it = byTag_.find(tag);
  return it == byTag_.end() ? none : it->second;
}

bool SceneIndex::CoveredBy(const TypeInfo& type, const std::vector<Component*>& own) {
  return !own.empty() && type.Covers(own.front());
}

void SceneIndex::SortInSceneOrder(std::vector<GameObject*>& objects) {
  SortByKey(objects);
}

void SceneIndex::SortInSceneOrder(std::vector<Component*>& components) {
  SortByKey(components);
}
