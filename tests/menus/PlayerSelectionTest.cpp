/*
 * Builds a selection with a single bus and checks that PlayerSelection shows it as a clone
 * standing at the stop. SetUp loads the scene and steps a frame, so the first copy is in place
 * when a test begins.
 */
#include <algorithm>

#include "platform/runtime/Transform.h"
#include "support/SceneTest.h"

namespace {
// Counts root objects by exact name: the inactive original, plain "Bus", is left out.
int Copies() {
  const auto& roots = Runtime::Get().roots();
  return int(std::count_if(roots.begin(), roots.end(),
                           [](GameObject* r) { return r->name == "Bus(Clone)"; }));
}
}  // namespace

class PlayerSelectionTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    Load(R"({ "objects": [
      { "name": "Bus", "active": false, "position": [9, 9, 9] },
      { "name": "Stop", "position": [1, 2, 3], "rotation": [0, 90, 0] },
      { "name": "Selection", "components": [ { "type": "PlayerSelection",
          "busTransform": "/Stop", "playersData": [ { "playerObject": "/Bus" } ] } ] } ] })");
    Frames(1);
  }
};

TEST_F(PlayerSelectionTest, PlacesACopyAtTheStop) {
  ASSERT_EQ(Copies(), 1);
  Transform* copy = Find("/Bus(Clone)")->transform();
  EXPECT_NEAR(copy->position().x, 1, 1e-5);
  EXPECT_NEAR(copy->position().z, 3, 1e-5);
  EXPECT_NEAR(copy->eulerAngles().y, 90, 1e-3);
}

TEST_F(PlayerSelectionTest, NextAndPreviousReplaceTheCopyAtOnce) {
  // The reference turns false once its object is destroyed. With one bus in the list Next comes
  // back to the same entry, yet still has to make a new copy.
  ObjectRef<GameObject> first = Find("/Bus(Clone)");
  Call("/Selection", "PlayerSelection.Next");
  EXPECT_FALSE(first);
  EXPECT_EQ(Copies(), 1);
  Call("/Selection", "PlayerSelection.Previous");
  EXPECT_EQ(Copies(), 1);
}
