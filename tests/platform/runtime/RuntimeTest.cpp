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

// A component answers to its own type and to each type it derives from, in whatever order they
// are asked, and the same again once the answers are learned.
TEST_F(RuntimeTest, AComponentIsFoundByItsOwnTypeAndByItsBases) {
  GameObject* o = GameObject::Create("Crate");
  auto* probe = o->AddComponent<Probe>();
  auto* box = o->AddComponent<BoxCollider>();
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(o->GetComponent(TypeOf<Collider>()), box);
    EXPECT_EQ(o->GetComponent(TypeOf<BoxCollider>()), box);
    EXPECT_EQ(o->GetComponent(TypeOf<SphereCollider>()), nullptr);
    EXPECT_EQ(o->GetComponent(TypeOf<Behaviour>()), probe);
    EXPECT_EQ(o->GetComponent("BoxCollider"), box);
    EXPECT_EQ(o->GetComponent("Transform"), o->transform());
  }
}
