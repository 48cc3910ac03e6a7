/*
 * Checks that a transform's world position and scale stay right when something above it changes
 * after they were first read. One test body runs for a table of cases: it builds a chain of three
 * objects, reads the child's pose, applies the case's change and compares the child with the
 * expected world values. A case therefore holds just a change and its outcome, and starts from a
 * freshly loaded scene.
 */
#include <functional>

#include "platform/runtime/Transform.h"
#include "support/SceneTest.h"

// One change to the chain and the child's world pose after it; the label is printed when a check
// fails.
struct MoveCase {
  const char* what;
  std::function<void(Transform& grandparent, Transform& parent, Transform& child)> change;
  Vector3 childPosition;
  Vector3 childScale;
};

class WorldPoseTest : public SceneTest<MoveCase> {};

// A world pose once asked for follows every later change up the chain.
TEST_P(WorldPoseTest, FollowsChangesAnywhereUpTheChain) {
  const auto& c = GetParam();
  Load(R"({ "objects": [ { "name": "G", "position": [10, 0, 0], "children": [
    { "name": "P", "position": [0, 0, 5], "children": [ { "name": "C", "position": [1, 0, 0] } ] }
  ] }, { "name": "Other", "position": [0, 3, 0] } ] })");
  Transform* g = Find("/G")->transform();
  Transform* p = Find("/G/P")->transform();
  Transform* child = Find("/G/P/C")->transform();
  // Reading before the change is essential: a pose kept from this read would be stale afterwards,
  // and the later checks would show it. The offsets add up as 10 + 0 + 1 in x and 0 + 5 + 0 in z.
  EXPECT_EQ(child->position(), (Vector3{11, 0, 5}));
  c.change(*g, *p, *child);
  EXPECT_EQ(child->position(), c.childPosition) << c.what;
  EXPECT_EQ(child->lossyScale(), c.childScale) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Changes, WorldPoseTest,
                         testing::Values(MoveCase{"grandparent moved",
                                                  [](Transform& g, Transform&, Transform&) {
                                                    // The move replaces G's 10 with 20, so the child
                                                    // goes to x = 20 + 1.
                                                    g.setLocalPosition({20, 0, 0});
                                                  },
                                                  {21, 0, 5},
                                                  {1, 1, 1}},
                                         MoveCase{"grandparent scaled",
                                                  [](Transform& g, Transform&, Transform&) {
                                                    // Scaling stretches what hangs below G but not G's
                                                    // own offset: x = 10 + 2 * 1 = 12, z = 2 * 5 = 10.
                                                    g.setLocalScale({2, 2, 2});
                                                  },
                                                  {12, 0, 10},
                                                  {2, 2, 2}},
                                         MoveCase{"parent placed in the world",
                                                  [](Transform&, Transform& p, Transform&) {
                                                    // This takes a world position, so P ends at the
                                                    // origin despite G's offset of 10, and the child
                                                    // sits 1 from it.
                                                    p.setPosition({0, 0, 0});
                                                  },
                                                  {1, 0, 0},
                                                  {1, 1, 1}},
                                         MoveCase{"set free",
                                                  [](Transform&, Transform&, Transform& c) {
                                                    // Passing false keeps the local values rather than
                                                    // the world pose, so the local (1, 0, 0) becomes the
                                                    // world position.
                                                    c.SetParent(nullptr, false);
                                                  },
                                                  {1, 0, 0},
                                                  {1, 1, 1}},
                                         MoveCase{"moved under another",
                                                  [](Transform&, Transform&, Transform& c) {
                                                    // The local (1, 0, 0) is kept again and now adds to
                                                    // Other's (0, 3, 0).
                                                    c.SetParent(
                                                        GameObject::Find("/Other")->transform(),
                                                        false);
                                                  },
                                                  {1, 3, 0},
                                                  {1, 1, 1}},
                                         MoveCase{"parent scaled, then the grandparent moved",
                                                  [](Transform& g, Transform& p, Transform& c) {
                                                    // Scaling P puts the child at x = 10 + 3 * 1 = 13,
                                                    // which the read on the next line makes current.
                                                    p.setLocalScale({3, 3, 3});
                                                    (void)c.position();
                                                    // The second change has to reach the child again
                                                    // after that read: x goes from 13 to 0 + 3 = 3, and
                                                    // the scale of 3 stays.
                                                    g.setLocalPosition({0, 0, 0});
                                                  },
                                                  {3, 0, 5},
                                                  {3, 3, 3}}));
