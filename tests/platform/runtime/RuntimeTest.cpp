// A runtime is a value: one made inside another has its own objects, clock and parts, and
// destroying it leaves the outer one as it was.
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Probe.h"
#include "platform/runtime/Time.h"
#include "support/SceneTest.h"

using ::testing::ElementsAre;

class RuntimeTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    RegisterProbes();
  }
};

TEST_F(RuntimeTest, AnInnerRuntimeKeepsItsOwnObjectsClockAndParts) {
  Load(R"({ "objects": [ { "name": "Outer", "components": [ { "type": "Probe" } ] } ] })");
  Advance(1);
  Runtime& outer = Runtime::Get();
  PhysicsWorld* outerWorld = &PhysicsWorld::Get();
  ObjectRef<Probe> inner;
  {
    Runtime runtime;
    EXPECT_EQ(&Runtime::Get(), &runtime);
    EXPECT_EQ(Time::frameCount, 0u);
    EXPECT_EQ(runtime.FindPath("/Outer"), nullptr);
    EXPECT_NE(&PhysicsWorld::Get(), outerWorld);
    runtime.types().Add<Probe>();
    GameObject* o = runtime.CreateObject("Inner");
    inner = o->AddComponent<Probe>();
    runtime.Frame(1.0 / 60);
    EXPECT_EQ(inner->updates, 1);
    Calls().clear();
  }
  EXPECT_THAT(Calls(), ElementsAre("Inner.OnDisable", "Inner.OnDestroy"));
  EXPECT_FALSE(inner);
  EXPECT_EQ(&Runtime::Get(), &outer);
  EXPECT_EQ(&PhysicsWorld::Get(), outerWorld);
  EXPECT_EQ(Time::frameCount, 60u);
  Frames(1);
  EXPECT_EQ(Get<int>("/Outer", "Probe.updates"), 61);
}
