/*
 * Checks when trigger volumes report that something enters, stays or leaves. TriggerCounter
 * components on the objects tally the calls, and the tests compare the tallies after moving,
 * switching or resizing either side. The shared fixture has a gate at the origin with a ball, a
 * car and a post outside it; the last two tests load scenes of their own. Contacts are worked out
 * as the simulation steps, so frames must pass between a change and its count.
 */
#include "platform/physics/TriggerCounter.h"
#include "support/SceneTest.h"

class TriggerContactTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    // The type has to be known before the fixture is loaded, since objects in it carry the
    // component.
    TriggerCounter::Register();
    LoadFixture("platform/physics/fixtures/gate.json");
    Frames(1);
  }
  // Joins the names into a field path such as "TriggerCounter.enters", so what must be one of the
  // names the component describes.
  int Count(const std::string& path, const char* what) {
    return Get<int>(path, std::string("TriggerCounter.") + what);
  }
  // Starting point for tests about leaving. It asserts the single entry, so that later counts can
  // be read from a known 1.
  void PutBallInGate() {
    Set("/Ball", "Transform.position", Vector3{0, 0, 0});
    Frames(3);
    ASSERT_EQ(Count("/Gate", "enters"), 1);
  }
};

TEST_F(TriggerContactTest, ABodyDrivenThroughEntersOnceStaysAndLeavesOnce) {
  Set("/Ball", "Rigidbody.velocity", Vector3{5, 0, 0});
  Advance(0.3);  // the ball's edge is still short of the gate's
  EXPECT_EQ(Count("/Gate", "enters"), 0);
  Advance(0.3);
  EXPECT_EQ(Count("/Gate", "enters"), 1);
  EXPECT_EQ(Count("/Gate", "exits"), 0);
  EXPECT_GT(Count("/Gate", "stays"), 0);
  EXPECT_EQ(Get<std::string>("/Gate", "TriggerCounter.last"), "Ball");
  EXPECT_EQ(Count("/Ball", "enters"), 1);  // both sides hear of it
  // 1.2 s in all, or 6 m at 5 m/s, enough to carry the ball out at the far side.
  Advance(0.6);
  EXPECT_EQ(Count("/Gate", "enters"), 1);
  EXPECT_EQ(Count("/Gate", "exits"), 1);
  EXPECT_EQ(Count("/Ball", "exits"), 1);
  // A trigger is no obstacle.
  EXPECT_NEAR(Get<Vector3>("/Ball", "Rigidbody.velocity").x, 5, 1e-4);
}

TEST_F(TriggerContactTest, EachPartOfABodyEntersOnItsOwn) {
  Set("/Car", "Rigidbody.velocity", Vector3{10, 0, 0});
  Advance(0.5);  // the front box is in, the back one not yet
  EXPECT_EQ(Count("/Gate", "enters"), 1);
  // The name is that of the part's own object, not of the car that holds it.
  EXPECT_EQ(Get<std::string>("/Gate", "TriggerCounter.last"), "Front");
  Advance(0.2);
  EXPECT_EQ(Count("/Gate", "enters"), 2);
  Advance(1);
  // One exit for each part, matching the two entries.
  EXPECT_EQ(Count("/Gate", "exits"), 2);
}

TEST_F(TriggerContactTest, TurningKinematicInsideIsNeitherAnExitNorANewEntry) {
  PutBallInGate();
  // The kind of body changes while it overlaps the gate. The pair has to be kept through the
  // change, or the counts would show an exit and a second entry.
  Set("/Ball", "Rigidbody.isKinematic", true);
  Advance(0.5);
  EXPECT_EQ(Count("/Gate", "enters"), 1);
  EXPECT_EQ(Count("/Gate", "exits"), 0);
  // Noted after the switch, so that the rise below can come only from the body as it is now.
  int stays = Count("/Gate", "stays");
  Frames(2);
  EXPECT_GT(Count("/Gate", "stays"), stays);  // still seen, now as a kinematic body
  // A kinematic body is moved by its transform, and its leaving must be reported all the same.
  Set("/Ball", "Transform.position", Vector3{0, 5, 0});
  Frames(2);
  EXPECT_EQ(Count("/Gate", "exits"), 1);
}

TEST_F(TriggerContactTest, AKinematicBodyMovedByItsTransformIsSeen) {
  // The post jumps in steps and has no velocity of its own. Only the last position lies in the
  // gate, hence the single entry.
  for (float x : {4.0f, 2.0f, 0.5f}) {
    Set("/Post", "Transform.position", Vector3{x, 0, 0});
    Frames(2);
  }
  EXPECT_EQ(Count("/Gate", "enters"), 1);
  EXPECT_EQ(Get<std::string>("/Gate", "TriggerCounter.last"), "Post");
}

TEST_F(TriggerContactTest, SwitchingEitherColliderOffReportsTheExit) {
  PutBallInGate();
  // Nothing moves in this test: switching a collider off ends the contact, and switching it on
  // again counts as a fresh entry, which makes two.
  Set("/Ball", "SphereCollider.enabled", false);
  Frames(2);
  EXPECT_EQ(Count("/Gate", "exits"), 1);
  Set("/Ball", "SphereCollider.enabled", true);
  Frames(2);
  EXPECT_EQ(Count("/Gate", "enters"), 2);
  Set("/Gate", "BoxCollider.enabled", false);
  Frames(2);
  EXPECT_EQ(Count("/Gate", "exits"), 2);
  // The ball hears of the exit too, although this time it was the gate's collider that went away.
  EXPECT_EQ(Count("/Ball", "exits"), 2);
}

TEST_F(TriggerContactTest, AMovedGateFindsTheBodyAndLosesIt) {
  // Here the volume comes to a resting ball, the reverse of the first test, and the ball must be
  // noticed without moving.
  Set("/Gate", "Transform.position", Vector3{-3, 0, 0});
  Frames(2);
  EXPECT_EQ(Count("/Gate", "enters"), 1);
  Set("/Gate", "Transform.position", Vector3{-3, 10, 0});
  Frames(2);
  EXPECT_EQ(Count("/Gate", "exits"), 1);
}

TEST_F(TriggerContactTest, AGateScaledUpReachesFurther) {
  // The collider's reach follows the object's scale: 6 m across is 3 m to either side of the
  // origin.
  Set("/Gate", "Transform.localScale", Vector3{6, 1, 1});  // now 6 m across: up to the ball
  Frames(2);
  EXPECT_EQ(Count("/Gate", "enters"), 1);
  EXPECT_EQ(Get<std::string>("/Gate", "TriggerCounter.last"), "Ball");
}

TEST_F(TriggerContactTest, ATriggerRidingOnABodyIgnoresThatBody) {
  // The catcher's sphere of radius 2 covers both the bike's own box and the wall, whose near face
  // is at 1.5 - 0.5 = 1. Both overlap from the start, so a count of one shows that the bike was
  // left out.
  Load(R"({ "objects": [
    { "name": "Bike", "components": [ { "type": "BoxCollider" },
        { "type": "Rigidbody", "useGravity": false } ],
      "children": [ { "name": "Catcher", "components": [
        { "type": "SphereCollider", "isTrigger": true, "radius": 2 },
        { "type": "TriggerCounter" } ] } ] },
    { "name": "Wall", "position": [1.5, 0, 0], "components": [ { "type": "BoxCollider" } ] } ] })");
  Advance(0.2);
  // The wall is static, yet the bike's own volume reports it; the bike itself it never does.
  EXPECT_EQ(Count("/Bike/Catcher", "enters"), 1);
  // The count alone could also come from the bike; the name settles which of the two was reported.
  EXPECT_EQ(Get<std::string>("/Bike/Catcher", "TriggerCounter.last"), "Wall");
}

TEST_F(TriggerContactTest, WithoutBodiesOnlyScriptedContactsCount) {
  // Volumes and colliders piled at one spot, as fixtures for scripted contacts have them.
  Load(R"({ "objects": [
    { "name": "Goal", "components": [ { "type": "BoxCollider", "isTrigger": true },
        { "type": "TriggerCounter" } ] },
    { "name": "Bike", "components": [ { "type": "SphereCollider" } ] } ] })");
  // Neither object has a Rigidbody, so their overlap goes unreported however long it lasts.
  Advance(0.5);
  EXPECT_EQ(Count("/Goal", "enters"), 0);
}
