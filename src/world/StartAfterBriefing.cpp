/*
 * Polls the cards each frame; an empty reference counts as closed, so with no cards the opening
 * starts at the first update.
 */
#include "world/StartAfterBriefing.h"

#include <algorithm>

void StartAfterBriefing::Update() {
  if (started_) return;
  bool open = std::any_of(cards.begin(), cards.end(), [](const ObjectRef<GameObject>& card) {
    return card && card->activeInHierarchy();
  });
  if (open) return;
  started_ = true;
  opening->SetActive(true);
}
