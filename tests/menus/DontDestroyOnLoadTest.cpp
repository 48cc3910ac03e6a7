/*
 * Checks that the first object carrying the component survives scene loads and that any later
 * carrier removes itself. What decides is a class-wide "created" flag, not the object's name, and
 * it lasts until everything is unloaded. Each test loads scenes in turn and runs a frame before
 * checking which objects are left.
 */
#include <algorithm>

#include "platform/runtime/ClassState.h"
#include "platform/runtime/Log.h"
#include "support/SceneTest.h"

namespace {
// Other does not carry the component and serves as the control: it must go when another scene
// loads.
const char* kKeeperScene = R"({ "objects": [
  { "name": "Keeper", "components": [ { "type": "DontDestroyOnLoad" } ] },
  { "name": "Other" } ] })";

int RootsNamed(const std::string& name) {
  const auto& roots = Runtime::Get().roots();
  return int(
      std::count_if(roots.begin(), roots.end(), [&](GameObject* r) { return r->name == name; }));
}
}  // namespace

class DontDestroyOnLoadTest : public SceneTestBase {};

TEST_F(DontDestroyOnLoadTest, FirstCarrierOutlivesSceneLoads) {
  Load(kKeeperScene);
  EXPECT_TRUE(Debug::Contains("Dont destroy : Keeper"));
  Frames(1);
  Load(R"({ "objects": [ { "name": "Next" } ] })");
  Frames(1);
  EXPECT_TRUE(Exists("/Keeper"));
  EXPECT_FALSE(Exists("/Other"));
}

TEST_F(DontDestroyOnLoadTest, ReloadOfTheSameSceneBringsACopyThatRemovesItself) {
  Load(kKeeperScene);
  Frames(1);
  // Empties the log, so the message found below can only come from the second load.
  Debug::Clear();
  Load(kKeeperScene);
  EXPECT_TRUE(Debug::Contains("Dont destroy : Keeper"));
  Frames(1);
  // Counted among the roots, because a lookup by path could not tell one Keeper from two.
  EXPECT_EQ(RootsNamed("Keeper"), 1);
  EXPECT_TRUE(Exists("/Other"));
}

TEST_F(DontDestroyOnLoadTest, LaterCarrierOnAnyObjectRemovesItself) {
  Load(kKeeperScene);
  Frames(1);
  Load(R"({ "objects": [ { "name": "Music", "children": [
    { "name": "Player", "components": [ { "type": "DontDestroyOnLoad" } ] } ] } ] })");
  EXPECT_TRUE(Debug::Contains("Dont destroy : Player"));
  Frames(1);
  // Only the carrier goes; its parent, which does not have the component, stays.
  EXPECT_TRUE(Exists("/Music"));
  EXPECT_FALSE(Exists("/Music/Player"));
  EXPECT_TRUE(Exists("/Keeper"));
}

TEST_F(DontDestroyOnLoadTest, NewProcessStartsWithoutASurvivor) {
  Load(kKeeperScene);
  EXPECT_EQ(ClassState::Get("DontDestroyOnLoad.created").asBool(), true);
  // Unloading everything also resets the class state, as a new process would. If the flag stayed
  // true, the next Keeper would take itself for a copy and disappear.
  Runtime::Get().UnloadAll();
  EXPECT_EQ(ClassState::Get("DontDestroyOnLoad.created").asBool(), false);
  Load(kKeeperScene);
  Frames(1);
  EXPECT_TRUE(Exists("/Keeper"));
}
