/*
 * Runs small scenes frame by frame and checks when objects wake, start, update and go. Probe
 * components write their callbacks to a shared list, read through Calls(), and count updates in
 * fields, so a test loads a scene, advances it and compares the order or the counts. Tests clear
 * that list after loading when just the later calls matter. Frames(n) steps whole frames, while
 * Advance(seconds) steps by time.
 */
#include <fstream>

#include "platform/runtime/Log.h"
#include "platform/runtime/Probe.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/storage/KeyValueStore.h"
#include "support/SceneTest.h"

using ::testing::ElementsAre;

class LifecycleTest : public SceneTestBase {
protected:
  // The scenes name their component types as text, so the probes must be registered before the
  // first Load.
  void SetUp() override {
    SceneTestBase::SetUp();
    RegisterProbes();
  }
};

TEST_F(LifecycleTest, LoadWakesActiveObjectsInFileOrderAndStartsBeforeFirstUpdate) {
  Load(R"({ "objects": [
    { "name": "A", "components": [ { "type": "Probe", "recordUpdates": true } ] },
    { "name": "Off", "active": false, "components": [ { "type": "Probe" } ] },
    { "name": "B", "children": [ { "name": "C", "components": [ { "type": "Probe", "recordUpdates": true } ] } ] } ] })");
  // An object is both woken and enabled before the next is woken, rather than all Awakes coming
  // first. The inactive object adds nothing.
  EXPECT_THAT(Calls(), ElementsAre("A.Awake", "A.OnEnable", "C.Awake", "C.OnEnable"));
  Calls().clear();
  Frames(1);
  // Both Starts come before the first Update, so an Update may rely on what another object's Start
  // has set up.
  EXPECT_THAT(Calls(), ElementsAre("A.Start", "C.Start", "A.Update", "C.Update"));
}

TEST_F(LifecycleTest, LateActivationWakesThenStartsNextFrame) {
  Load(R"({ "objects": [ { "name": "Off", "active": false, "components": [
    { "type": "Probe", "recordUpdates": true } ] } ] })");
  Frames(3);
  EXPECT_TRUE(Calls().empty());
  Find("/Off")->SetActive(true);
  EXPECT_THAT(Calls(), ElementsAre("Off.Awake", "Off.OnEnable"));
  // Switching off and on before the first frame repeats OnDisable and OnEnable but not Awake, and
  // Start still comes once, in the next frame.
  Find("/Off")->SetActive(false);
  Find("/Off")->SetActive(true);
  Frames(1);
  EXPECT_THAT(Calls(), ElementsAre("Off.Awake", "Off.OnEnable", "Off.OnDisable", "Off.OnEnable",
                                   "Off.Start", "Off.Update"));
}

TEST_F(LifecycleTest, SceneLoadDisablesAndDestroysTheOldSceneBeforeWakingTheNew) {
  Load(R"({ "objects": [ { "name": "Old", "components": [ { "type": "Probe" } ] } ] })");
  Frames(1);
  Calls().clear();
  Load(R"({ "objects": [ { "name": "New", "components": [ { "type": "Probe" } ] } ] })");
  EXPECT_THAT(Calls(), ElementsAre("Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable"));
  EXPECT_FALSE(Exists("/Old"));
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneLoadsWithoutWakingAgain) {
  Load(R"({ "objects": [ { "name": "Keep", "components": [ { "type": "Probe" } ] },
                         { "name": "Drop" } ] })");
  DontDestroyOnLoad(Find("/Keep"));
  Frames(2);
  Calls().clear();
  Load(R"({ "objects": [ { "name": "Next" } ] })");
  Frames(2);
  EXPECT_TRUE(Exists("/Keep"));
  EXPECT_FALSE(Exists("/Drop"));
  // A second Awake or OnEnable would show here; the list was emptied before the load.
  EXPECT_TRUE(Calls().empty());
  // Two frames before the load and two after: the same component goes on counting.
  EXPECT_EQ(Get<int>("/Keep", "Probe.updates"), 4);
}

TEST_F(LifecycleTest, PlainLoadAppliesAtEndOfFrameBackgroundLoadTheFrameAfterNextFirstWins) {
  auto saved = Runtime::Get().dataDir();
  auto data = userDataDir() / "data";
  std::filesystem::create_directories(data / "scenes");
  std::ofstream(data / "scenes" / "LifecycleA.json") << R"({ "objects": [ { "name": "InA" } ] })";
  std::ofstream(data / "scenes" / "LifecycleB.json") << R"({ "objects": [ { "name": "InB" } ] })";
  // Scenes asked for by name are read from the data folder's "scenes", so the runtime is pointed
  // at the two files just written.
  Runtime::Get().SetDataDir(data);
  Load(R"({ "objects": [ { "name": "Start" } ] })");
  SceneManager::LoadSceneAsync("LifecycleA");
  SceneManager::LoadScene("LifecycleB");  // later request: ignored
  Frames(1);
  // Both requests are still without effect after one frame. A plain load would have applied by
  // now, so this also shows that the later request was dropped.
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Test");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "LifecycleA");
  EXPECT_TRUE(Exists("/InA"));
  // With nothing else pending, a plain load is in place after a single frame.
  SceneManager::LoadScene("LifecycleB");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "LifecycleB");
  // The data folder belongs to the shared runtime, so it is put back for the tests that follow.
  Runtime::Get().SetDataDir(saved);
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameDestroyImmediateDoesNot) {
  Load(R"({ "objects": [ { "name": "Late", "components": [ { "type": "Probe" } ] },
                         { "name": "Now", "components": [ { "type": "Probe" } ] } ] })");
  // An ObjectRef turns false once its object is destroyed, so it can still be asked afterwards,
  // when a plain pointer would dangle.
  ObjectRef<GameObject> late = Find("/Late");
  ObjectRef<Probe> nowProbe = Find("/Now")->GetComponent<Probe>();
  Destroy(late.get());
  // Still alive although Destroy was called; the end of the next frame takes it.
  EXPECT_TRUE(late);
  DestroyImmediate(Find("/Now"));
  EXPECT_FALSE(nowProbe);
  EXPECT_FALSE(Exists("/Now"));
  Frames(1);
  EXPECT_FALSE(late);
  EXPECT_FALSE(Exists("/Late"));
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
  Load(R"({ "objects": [ { "name": "X" } ] })");
  Destroy(Find("/X"), 1.0f);
  // 0.9 s is short of the 1 s delay, and 0.9 + 0.2 = 1.1 s is past it.
  Advance(0.9);
  EXPECT_TRUE(Exists("/X"));
  Advance(0.2);
  EXPECT_FALSE(Exists("/X"));
}

TEST_F(LifecycleTest, AMissingReferenceLogsOneLineAndTheFrameGoesOn) {
  Load(R"({ "objects": [ { "name": "Gone" },
    { "name": "User", "components": [ { "type": "Dangler", "target": "/Gone" } ] },
    { "name": "Other", "components": [ { "type": "Probe" } ] } ] })");
  DestroyImmediate(Find("/Gone"));
  Frames(3);
  // The failing component is not switched off by its error: it is updated in all three frames, as
  // is the object after it.
  EXPECT_EQ(Get<int>("/User", "Dangler.updates"), 3);
  EXPECT_EQ(Get<int>("/Other", "Probe.updates"), 3);
  int lines = 0;
  for (const auto& l : Debug::Lines())
    if (l.level == LogLevel::Error && l.text.find("Dangler on /User") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 3);  // one a frame
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  Load(R"({ "objects": [ { "name": "P", "components": [ { "type": "Probe" } ] } ] })");
  Advance(1.0);
  // 50 fixed steps in a second of game time, so a step is 0.02 s.
  EXPECT_EQ(Get<int>("/P", "Probe.fixedUpdates"), 50);
  Time::timeScale = 0;
  Advance(1.0);
  // At a time scale of 0 no game time passes, so the fixed steps stand still, while plain updates
  // go on: 120 over two seconds, or 60 a second.
  EXPECT_EQ(Get<int>("/P", "Probe.fixedUpdates"), 50);
  EXPECT_EQ(Get<int>("/P", "Probe.updates"), 120);
}

TEST_F(LifecycleTest, AFrameRunsABoundedNumberOfFixedSteps) {
  Load(R"({ "objects": [ { "name": "P", "components": [ { "type": "Probe" } ] } ] })");
  // Without a limit, one frame at this scale would owe more fixed steps than could ever be run.
  Time::timeScale = 1e30f;
  Frames(1);
  EXPECT_EQ(Get<int>("/P", "Probe.fixedUpdates"), Runtime::kMostFixedStepsPerFrame);
  Time::timeScale = 1;
  Advance(1.0);
  // Exactly 50 more for the second at normal speed: the steps cut off by the limit are dropped,
  // not made up later.
  EXPECT_EQ(Get<int>("/P", "Probe.fixedUpdates"), Runtime::kMostFixedStepsPerFrame + 50);
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndPointsInnerReferencesAtTheCopy) {
  Load(R"({ "objects": [ { "name": "Target" },
    { "name": "Template", "active": false, "children": [
      { "name": "Part", "components": [ { "type": "Probe", "wait": 4, "other": "/Template", "peer": "/Template/Part" } ] },
      { "name": "Aim", "components": [ { "type": "Probe", "other": "/Target" } ] } ] } ] })");
  GameObject* copy = Instantiate(Find("/Template"), {1, 2, 3}, Quaternion::identity());
  EXPECT_EQ(copy->name, "Template(Clone)");
  // The copy is inactive like its template, which lets a caller set it up before it wakes.
  EXPECT_FALSE(copy->activeSelf());
  copy->SetActive(true);
  auto* part = copy->transform()->Find("Part")->gameObject()->GetComponent<Probe>();
  auto* aim = copy->transform()->Find("Aim")->gameObject()->GetComponent<Probe>();
  EXPECT_FLOAT_EQ(part->wait, 4);
  // "other" and "peer" pointed inside the template and now point at the matching parts of the
  // copy. Aim's reference points outside it, so it stays on the original Target.
  EXPECT_EQ(part->other.get(), copy);
  EXPECT_EQ(part->peer.get(), part);
  EXPECT_EQ(aim->other.get(), Find("/Target"));
  EXPECT_FLOAT_EQ(copy->transform()->position().y, 2);
}

TEST_F(LifecycleTest, FindsByTagAndByPathAndWalksChildren) {
  Load(R"({ "objects": [ { "name": "Root", "children": [
      { "name": "Hidden", "tag": "Enemy", "active": false },
      { "name": "Car", "tag": "Enemy", "children": [ { "name": "Wheel" } ] } ] } ] })");
  // Hidden has the same tag and comes first, but searches by tag or by name pass over inactive
  // objects.
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), Find("/Root/Car"));
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 1u);
  EXPECT_EQ(GameObject::Find("Wheel"), Find("/Root/Car/Wheel"));
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  Transform* root = Find("/Root")->transform();
  // Children are counted whether active or not, so Hidden holds index 0 and Car index 1.
  EXPECT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->GetChild(1)->Find("Wheel")->gameObject()->name, "Wheel");
}

TEST_F(LifecycleTest, ReparentingMovesObjectsInAndOutOfTheRoots) {
  Load(
      R"({ "objects": [ { "name": "Bike", "children": [ { "name": "Rider" } ] }, { "name": "Car" } ] })");
  GameObject* rider = Find("/Bike/Rider");
  // A null parent makes the rider a root, found from now on at "/Rider".
  rider->transform()->SetParent(nullptr);
  EXPECT_EQ(Runtime::Get().FindPath("/Rider"), rider);
  GameObject* car = Find("/Car");
  car->transform()->SetParent(rider->transform());
  // Under its new parent the car must leave the list of roots, or it would be reachable by two
  // paths.
  EXPECT_EQ(Runtime::Get().FindPath("/Car"), nullptr);
  EXPECT_EQ(Runtime::Get().FindPath("/Rider/Car"), car);
  DestroyImmediate(rider);  // takes the car with it; no root is left dangling
  // Bike alone is left, the rider and the car both having gone.
  EXPECT_EQ(Runtime::Get().roots().size(), 1u);
  Load(R"({ "objects": [ { "name": "Next" } ] })");
  EXPECT_FALSE(Exists("/Bike"));
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponentsOnly) {
  Load(R"({ "objects": [ { "name": "On", "components": [ { "type": "Probe" } ] },
                         { "name": "Off", "active": false, "components": [ { "type": "Probe" } ] } ] })");
  // Removes the Awake and OnEnable of the load, leaving the pause calls alone to compare.
  Calls().clear();
  Runtime::Get().ApplicationPause(true);
  Runtime::Get().ApplicationPause(false);
  EXPECT_THAT(Calls(), ElementsAre("On.Pause", "On.Resume"));
}

TEST_F(LifecycleTest, RestartResetsClassWideValuesTimeAndObjects) {
  Load(R"({ "objects": [ { "name": "Keep" } ] })");
  DontDestroyOnLoad(Find("/Keep"));
  Time::timeScale = 0;
  // Keep would outlive a scene load and timeScale is a static value, so both need this full unload
  // to be reset.
  Runtime::Get().UnloadAll();
  EXPECT_FALSE(Exists("/Keep"));
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
}
