/*
 * Checks when coroutines and delayed calls run, what stops them and what happens when they fail.
 * Tests start a routine by name on a Probe, or pass in a Routine object, then run frames or game
 * time and compare counters, the shared call list, the number of live routines or the log. A
 * routine runs to its first wait inside StartCoroutine itself, so expected counts include that
 * first step. Each fixture registers the probe types before it loads a scene that uses them.
 */
#include "platform/runtime/Log.h"
#include "platform/runtime/Probe.h"
#include "platform/runtime/Time.h"
#include "support/SceneTest.h"

using ::testing::ElementsAre;

// One wait under a time scale: after the given number of frames, resumed must be exactly this
// count.
struct WaitCase {
  float timeScale;
  float wait;
  int frames;
  int resumed;
};

class RoutineWaitTest : public SceneTest<WaitCase> {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    RegisterProbes();
  }
};

TEST_P(RoutineWaitTest, WaitsGameTime) {
  const auto& c = GetParam();
  Load(R"({ "objects": [ { "name": "P", "components": [ { "type": "Probe" } ] } ] })");
  // Set before the start, because Waiter reads the field as soon as it is started.
  Set("/P", "Probe.wait", c.wait);
  Time::timeScale = c.timeScale;
  Find("/P")->GetComponent<Probe>()->StartCoroutine("Waiter");
  Frames(c.frames);
  EXPECT_EQ(Get<int>("/P", "Probe.resumed"), c.resumed);
}

// Frames last 1/60 s, so 1.5 s takes 90 frames at scale 1 and 180 at scale 0.5; the cases one
// frame short pin the boundary. At scale 0 no game time passes and the wait never ends. A wait of
// 0 still holds the routine until the next frame.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineWaitTest,
                         testing::Values(WaitCase{1, 1.5f, 89, 0}, WaitCase{1, 1.5f, 90, 1},
                                         WaitCase{0, 1.5f, 600, 0}, WaitCase{0.5f, 1.5f, 179, 0},
                                         WaitCase{0.5f, 1.5f, 180, 1}, WaitCase{1, 0, 0, 0},
                                         WaitCase{1, 0, 1, 1}));

class RoutineTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    RegisterProbes();
    Load(R"({ "objects": [ { "name": "P", "components": [ { "type": "Probe" } ] },
                           { "name": "Q", "components": [ { "type": "Probe" } ] } ] })");
    p = Find("/P")->GetComponent<Probe>();
  }
  // Points into the scene loaded by SetUp, so it must not be used once /P is destroyed.
  Probe* p = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
  p->StartCoroutine("Steps");
  EXPECT_EQ(p->resumed, 1);
  Frames(3);
  EXPECT_EQ(p->resumed, 4);
}

TEST_F(RoutineTest, DeactivationDestroysRoutinesAndReactivationDoesNotResumeThem) {
  p->StartCoroutine("Steps");
  p->StartCoroutine("Waiter");
  Find("/P")->SetActive(false);
  EXPECT_EQ(Runtime::Get().routineCount(), 0u);
  Find("/P")->SetActive(true);
  // Longer than the 90 frames Waiter needs, so a surviving routine of either kind would raise the
  // count above the 1 that Steps added at its start.
  Frames(120);
  EXPECT_EQ(p->resumed, 1);
}

TEST_F(RoutineTest, DestructionDestroysRoutines) {
  p->StartCoroutine("Steps");
  DestroyImmediate(Find("/P"));
  EXPECT_EQ(Runtime::Get().routineCount(), 0u);
  // Running on shows that no later frame tries to resume a routine of the destroyed component.
  Frames(2);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
  p->StartCoroutine("Steps");
  p->setEnabled(false);
  Frames(2);
  EXPECT_EQ(p->resumed, 3);
}

// Destroys its own object from inside a routine and puts a newcomer of its own type, which
// takes the freed pool slot, in its place.
class Phoenix : public Behaviour {
public:
  int steps = 0;
  // The parameter is copied into the coroutine's frame, so it can still be read after the
  // component is destroyed. Member access can't: gameObject() is the last use of this.
  Routine Rise(bool fail) {
    DestroyImmediate(gameObject());
    // From here on only the frame's own locals: the component is gone.
    auto* heir = GameObject::Create("Heir")->AddComponent<Phoenix>();
    heir->StartCoroutine(heir->Steps());
    if (fail) throw std::runtime_error("ashes");
    co_await NextFrame();
  }
  Routine Steps() {
    while (true) {
      ++steps;
      co_await NextFrame();
    }
  }
  static void Describe(TypeBuilder<Phoenix>&) {}
};

TEST_F(RoutineTest, ARoutineOutlivingItsObjectLeavesTheSlotsNextOwnerAlone) {
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "the routine fails after" : "the routine waits after");
    // Empties the log for each pass, so the check for the message sees only what this pass wrote.
    Debug::Clear();
    auto* phoenix = GameObject::Create("Phoenix")->AddComponent<Phoenix>();
    // Rise destroys the object during this call, so the phoenix pointer is dead afterwards.
    phoenix->StartCoroutine(phoenix->Rise(fail));
    Frames(2);
    auto* heir = Find("/Heir")->GetComponent<Phoenix>();
    // One step at the start plus two frames. The single live routine is the heir's, so Rise has
    // gone whether it waited or threw.
    EXPECT_EQ(heir->steps, 3);
    EXPECT_EQ(Runtime::Get().routineCount(), 1u);
    EXPECT_EQ(Debug::Contains("error in a routine of Phoenix on /Phoenix: ashes"), fail);
    Find("/Heir")->SetActive(false);  // stops the heir's routine
    EXPECT_EQ(Runtime::Get().routineCount(), 0u);
    Frames(2);
    EXPECT_EQ(heir->steps, 3);
    DestroyImmediate(Find("/Heir"));
  }
}

TEST_F(RoutineTest, NestedRoutineReturnsToItsCaller) {
  p->StartCoroutine("Outer");
  Advance(0.5);
  // Compared as a superset because the list also holds the lifecycle callbacks from loading the
  // scene; order isn't checked here.
  EXPECT_THAT(Calls(), testing::IsSupersetOf({"P.OuterStart", "P.InnerEnd", "P.OuterEnd"}));
}

TEST_F(RoutineTest, ConditionAndEndOfFrameWaits) {
  p->StartCoroutine("UntilCalled");
  Frames(5);
  EXPECT_EQ(p->resumed, 0);
  p->Ping();
  Frames(1);
  EXPECT_EQ(p->resumed, 1);
  Calls().clear();
  p->StartCoroutine("AtEndOfFrame");
  EXPECT_TRUE(Calls().empty());
  Frames(1);
  EXPECT_THAT(Calls(), ElementsAre("P.EndOfFrame"));
}

TEST_F(RoutineTest, AnErrorInsideARoutineIsLoggedAndEndsOnlyThatRoutine) {
  p->peer = Find("/Q")->GetComponent<Probe>();
  p->StartCoroutine("TouchPeer");
  p->StartCoroutine("Steps");
  // Destroyed only after TouchPeer has started and is waiting, so the failure happens inside a
  // resumed routine. Steps alone gives 1 + 2 = 3; a TouchPeer that finished would make it 4.
  DestroyImmediate(Find("/Q"));
  Frames(2);
  EXPECT_EQ(p->resumed, 3);  // Steps ran on; TouchPeer ended at the missing peer
  EXPECT_TRUE(Debug::Contains("Probe on /P"));
}

TEST_F(RoutineTest, UnknownRoutineAndOperationNamesAreLoggedWithTheComponent) {
  p->StartCoroutine("Nope");
  p->Invoke("Nope", 1);
  EXPECT_TRUE(Debug::Contains("no routine 'Nope' on Probe on /P"));
  EXPECT_TRUE(Debug::Contains("no operation 'Nope'"));
}

TEST_F(RoutineTest, DelayedCallsComeDueInGameTimeAndDieWithTheirComponent) {
  p->Invoke("Ping", 1.0f);
  Probe* q = Find("/Q")->GetComponent<Probe>();
  q->Invoke("Ping", 1.0f);
  EXPECT_TRUE(p->IsInvoking("Ping"));
  Advance(0.5);
  // The clock stands at 0.5 s and these three seconds add nothing. The next 0.49 brings it to
  // 0.99, just short of the due time, and the last 0.02 to 1.01, just past it.
  Time::timeScale = 0;
  Advance(3);
  Time::timeScale = 1;
  DestroyImmediate(Find("/Q"));
  Advance(0.49);
  EXPECT_EQ(p->called, 0);
  Advance(0.02);
  EXPECT_EQ(p->called, 1);
  EXPECT_FALSE(p->IsInvoking("Ping"));
}

TEST_F(RoutineTest, CancelInvokeStopsPendingCalls) {
  p->Invoke("Ping", 0.5f);
  p->CancelInvoke("Ping");
  Advance(1);
  EXPECT_EQ(p->called, 0);
}
