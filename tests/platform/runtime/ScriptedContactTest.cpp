/*
 * Drives contacts by hand through the dispatcher and checks which trigger callbacks the two
 * objects get, and when. The tests share one pair of colliders, run frames, and read the call log
 * that the probes fill, clearing it between phases so that an expectation sees new calls alone.
 * Goal is passed first, and its probe is expected to hear before Bike's.
 */
#include "platform/physics/ContactDispatcher.h"
#include "platform/runtime/Probe.h"
#include "platform/runtime/Time.h"
#include "support/SceneTest.h"

using ::testing::ElementsAre;

class ScriptedContactTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    RegisterProbes();
    Load(R"({ "objects": [
      { "name": "Goal", "components": [ { "type": "BoxCollider", "isTrigger": true }, { "type": "Probe" } ] },
      { "name": "Bike", "components": [ { "type": "SphereCollider" }, { "type": "Probe" } ] } ] })");
    goal = Find("/Goal")->GetComponent<Collider>();
    bike = Find("/Bike")->GetComponent<Collider>();
    Frames(1);  // the Starts, and a step's worth of time owed but not yet stepped
    Calls().clear();
  }
  Collider* goal = nullptr;
  Collider* bike = nullptr;
};

TEST_F(ScriptedContactTest, EnterAtTheNextFixedStepThenStayUntilExit) {
  ContactDispatcher::Get().BeginTouch(goal, bike);
  // A touch begun outside a step is held until the next fixed step; nothing is called from inside
  // BeginTouch.
  EXPECT_TRUE(Calls().empty());
  Frames(1);  // the next fixed step
  EXPECT_THAT(Calls(), ElementsAre("Goal.Enter:Bike", "Bike.Enter:Goal"));
  Calls().clear();
  Frames(1);
  EXPECT_THAT(Calls(), ElementsAre("Goal.Stay:Bike", "Bike.Stay:Goal"));
  Calls().clear();
  ContactDispatcher::Get().EndTouch(goal, bike);
  Frames(2);
  EXPECT_THAT(Calls(), ElementsAre("Goal.Exit:Bike", "Bike.Exit:Goal"));
}

TEST_F(ScriptedContactTest, NothingWhileTimeStandsStill) {
  // At scale 0 no fixed step comes due, so the Enter stays undelivered however long Advance runs.
  Time::timeScale = 0;
  ContactDispatcher::Get().BeginTouch(goal, bike);
  Advance(2);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ScriptedContactTest, SwitchingAColliderOffOrDeactivatingEndsTheContact) {
  ContactDispatcher::Get().BeginTouch(goal, bike);
  Frames(2);
  Calls().clear();
  bike->setEnabled(false);
  Frames(2);
  EXPECT_THAT(Calls(), ElementsAre("Goal.Exit:Bike", "Bike.Exit:Goal"));
  // The touch was never ended, so switching the collider back on starts the contact anew; that
  // gives the deactivation below something to end.
  bike->setEnabled(true);
  Frames(2);
  Calls().clear();
  Find("/Bike")->SetActive(false);
  // Drops what the deactivation itself may log, leaving just the calls of later steps.
  Calls().clear();
  Frames(2);
  EXPECT_THAT(Calls(), ElementsAre("Goal.Exit:Bike"));  // an inactive object hears nothing
}

TEST_F(ScriptedContactTest, TwoSolidCollidersAreNoTriggerContact) {
  // The scene makes Goal the one trigger of the pair, so clearing this leaves two solids.
  goal->isTrigger = false;
  ContactDispatcher::Get().BeginTouch(goal, bike);
  Frames(4);
  EXPECT_TRUE(Calls().empty());
}
