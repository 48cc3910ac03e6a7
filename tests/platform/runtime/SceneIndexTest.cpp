// Finding components by type and objects by tag answers in scene order (the order a walk from
// the roots meets them), whatever order they were made, moved or retagged in, and never
// answers with what is inactive or gone.
#include "platform/render/Camera.h"
#include "platform/runtime/Probe.h"
#include "platform/runtime/Transform.h"
#include "support/SceneTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneIndexTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    RegisterProbes();
    Load(R"({ "objects": [
      { "name": "A", "tag": "Goal", "components": [ { "type": "Probe" } ] },
      { "name": "B", "children": [ { "name": "C", "tag": "Goal", "components": [ { "type": "Probe" } ] } ] },
      { "name": "Off", "active": false, "tag": "Goal", "components": [ { "type": "Probe" } ] },
      { "name": "D", "tag": "Goal", "components": [ { "type": "Probe" } ] } ] })");
  }

  static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (GameObject* o : objects) names.push_back(o->name);
    return names;
  }
  static std::vector<std::string> Probes() {
    std::vector<GameObject*> owners;
    for (Probe* p : GameObject::FindObjectsOfType<Probe>()) owners.push_back(p->gameObject());
    return Names(owners);
  }
  static std::vector<std::string> Goals() {
    return Names(GameObject::FindGameObjectsWithTag("Goal"));
  }
};

TEST_F(SceneIndexTest, AnswersInSceneOrderAfterMovesAndLateAdditions) {
  EXPECT_THAT(Probes(), ElementsAre("A", "C", "D"));
  EXPECT_THAT(Goals(), ElementsAre("A", "C", "D"));
  // Made last, but placed under the first root: a walk meets it second.
  GameObject* late = GameObject::Create("Late");
  late->AddComponent<Probe>();
  late->setTag("Goal");
  late->transform()->SetParent(Find("/A")->transform());
  Find("/D")->transform()->SetParent(Find("/B")->transform());
  Find("/B/C")->transform()->SetParent(Find("/B/D")->transform());
  EXPECT_THAT(Probes(), ElementsAre("A", "Late", "D", "C"));
  EXPECT_THAT(Goals(), ElementsAre("A", "Late", "D", "C"));
  EXPECT_EQ(GameObject::FindWithTag("Goal")->name, "A");
  // A second probe on A comes after A's first, and before A's child.
  Find("/A")->AddComponent<Probe>();
  EXPECT_THAT(Probes(), ElementsAre("A", "A", "Late", "D", "C"));
}

TEST_F(SceneIndexTest, ForgetsWhatIsInactiveRetaggedOrDestroyed) {
  Find("/A")->SetActive(false);
  Find("/Off")->SetActive(true);
  EXPECT_THAT(Probes(), ElementsAre("C", "Off", "D"));
  Set("/B/C", "GameObject.tag", std::string("Untagged"));
  Find("/D")->setTag("Other");
  EXPECT_THAT(Goals(), ElementsAre("Off"));
  EXPECT_THAT(Names(GameObject::FindGameObjectsWithTag("Other")), ElementsAre("D"));
  // Leaving from the middle of its type's list and its tag's, and from the end.
  DestroyImmediate(Find("/Off")->GetComponent<Probe>());
  EXPECT_THAT(Probes(), ElementsAre("C", "D"));
  DestroyImmediate(Find("/Off"));
  DestroyImmediate(Find("/D"));
  EXPECT_THAT(Probes(), ElementsAre("C"));
  EXPECT_THAT(Goals(), IsEmpty());
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Other"), IsEmpty());
  Destroy(Find("/B"));
  Frames(1);
  EXPECT_THAT(Probes(), IsEmpty());
  EXPECT_EQ(GameObject::FindWithTag("Goal"), nullptr);
}

// The window shows the deepest enabled camera of the active ones; of equal depths, the first
// in scene order, not the first made.
TEST_F(SceneIndexTest, TheCameraShownIsTheDeepestThenTheFirstInSceneOrder) {
  auto cameraOn = [](GameObject* o, float depth) {
    auto* c = o->AddComponent<Camera>();
    c->depth = depth;
    return c;
  };
  Camera* onD = cameraOn(Find("/D"), 1);
  Camera* onC = cameraOn(Find("/B/C"), 1);
  Camera* onOff = cameraOn(Find("/Off"), 5);
  EXPECT_EQ(Camera::Showing(), onC);
  onC->setEnabled(false);
  EXPECT_EQ(Camera::Showing(), onD);
  Find("/Off")->SetActive(true);
  EXPECT_EQ(Camera::Showing(), onOff);
  DestroyImmediate(onOff);
  DestroyImmediate(onD);
  EXPECT_EQ(Camera::Showing(), nullptr);
}
