/*
 * Checks rigid bodies, colliders and queries of the physics world by running small scenes and
 * comparing positions with worked-out values. Most scenes come from LoadFloorAnd, which puts a
 * wide floor with its top at y = 0 under the given objects, so a resting body's height is half its
 * own size. Tests change components through Set, let time pass with Advance or Frames, and read
 * the result back from the transform. Changes made by a script reach the physics world on a later
 * step, so a frame must pass before a query or a position is checked.
 */
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "support/SceneTest.h"

class RigidbodyTest : public SceneTestBase {
protected:
  Vector3 At(const std::string& path) { return Get<Vector3>(path, "Transform.position"); }
  // Takes the text of one or more JSON objects, separated by commas, and splices it in after the
  // floor. The floor is 1 m thick and centred at -0.5, which puts its top at 0.
  void LoadFloorAnd(const std::string& objects) {
    Load(R"({ "objects": [ { "name": "Floor", "position": [0, -0.5, 0], "components": [
        { "type": "BoxCollider", "size": [30, 1, 30] } ] }, )" +
         objects + "] }");
    Frames(2);  // the first step places everything
  }
};

TEST_F(RigidbodyTest, FallsAndComesToRestOnTheFloor) {
  LoadFloorAnd(R"({ "name": "Box", "position": [0, 3, 0], "components": [
      { "type": "BoxCollider" }, { "type": "Rigidbody" } ] })");
  Advance(0.5);
  // Physics moves in fixed steps and has already run during loading, so the fall is computed from
  // the time actually simulated and not from the 0.5 s asked for.
  double t = Time::fixedTime;
  // After 0.5 s the formula gives about 3 - 1.23 = 1.77. The tolerance covers the difference
  // between stepping and the exact curve.
  EXPECT_NEAR(At("/Box").y, 3 - 0.5 * 9.81 * t * t, 0.06);
  Advance(2);
  // Half the height of a 1 m box above the floor's top.
  EXPECT_NEAR(At("/Box").y, 0.5, 0.03);
  EXPECT_NEAR(Get<Vector3>("/Box", "Rigidbody.velocity").magnitude(), 0, 0.05);
}

TEST_F(RigidbodyTest, DragSlowsAsTheExponentialOfDragTimesTime) {
  LoadFloorAnd(R"({ "name": "Puck", "position": [0, 5, 0], "components": [
      { "type": "SphereCollider" }, { "type": "Rigidbody", "useGravity": false, "drag": 2 } ] })");
  Set("/Puck", "Rigidbody.velocity", Vector3{10, 0, 0});
  Advance(1);
  // Drag 2 for 1 s leaves 10 * e^-2, about 1.35. The puck hangs 5 m up without gravity, so no
  // contact or fall disturbs the figure.
  EXPECT_NEAR(Get<Vector3>("/Puck", "Rigidbody.velocity").x, 10 * std::exp(-2.0), 0.01);
  Set("/Puck", "Rigidbody.drag", 0.0f);
  float before = Get<Vector3>("/Puck", "Rigidbody.velocity").x;
  Advance(0.5);
  EXPECT_NEAR(Get<Vector3>("/Puck", "Rigidbody.velocity").x, before, 1e-4);
}

TEST_F(RigidbodyTest, AFrozenBodyKeepsItsPlaceUnderGravityAndBlows) {
  LoadFloorAnd(R"({ "name": "Bike", "position": [0, 4, 0], "rotation": [0, 90, 0], "components": [
      { "type": "BoxCollider", "size": [1, 1, 2] }, { "type": "Rigidbody", "freezeAll": true } ] },
    { "name": "Rock", "position": [-4, 4, 0], "components": [
      { "type": "SphereCollider" }, { "type": "Rigidbody", "useGravity": false, "mass": 5 } ] })");
  // The quarter turn lays the bike's 2 m length along x, so its near side is at -1. The rock must
  // cover 2.5 m before it touches, which takes about 0.3 s at 8 m/s, well within the time given.
  Set("/Rock", "Rigidbody.velocity", Vector3{8, 0, 0});
  Set("/Bike", "Rigidbody.velocity", Vector3{0, 3, 0});  // a frozen body ignores it
  Advance(1.5);
  Vector3 p = At("/Bike");
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, 4);
  EXPECT_FLOAT_EQ(p.z, 0);
  EXPECT_NEAR(Get<Vector3>("/Bike", "Transform.rotation").y, 90, 1e-3);
  // The velocity set above is dropped and not kept for later: it reads as zero.
  EXPECT_EQ(Get<Vector3>("/Bike", "Rigidbody.velocity"), Vector3{});
  // The rock's radius of 0.5 puts its centre at -1.5 on contact; the extra 0.05 allows for slight
  // overlap.
  EXPECT_LT(At("/Rock").x, -1.45);  // stopped at the bike's side, or thrown back
}

TEST_F(RigidbodyTest, FreezingStopsABodyThatIsAlreadyMoving) {
  LoadFloorAnd(R"({ "name": "Bike", "position": [0, 0.5, 0], "components": [
      { "type": "BoxCollider" }, { "type": "Rigidbody" } ] })");
  Set("/Bike", "Rigidbody.velocity", Vector3{0, 0, 6});
  Advance(0.2);
  Set("/Bike", "Rigidbody.freezeAll", true);
  // Gives the freeze time to take effect before the place is noted, because the comparison after
  // the next second is exact.
  Advance(0.1);
  Vector3 p = At("/Bike");
  Advance(1);
  EXPECT_EQ(At("/Bike"), p);
  Set("/Bike", "Rigidbody.freezeAll", false);
  // Freezing took the speed away, so the body needs a new push once released.
  Set("/Bike", "Rigidbody.velocity", Vector3{0, 0, 6});
  Advance(0.2);
  // 6 m/s for 0.2 s would be 1.2 m without friction; 0.5 m is enough to show that it moves again.
  EXPECT_GT(At("/Bike").z, p.z + 0.5);
}

TEST_F(RigidbodyTest, MovingABodyByItsTransformPutsItThere) {
  LoadFloorAnd(R"({ "name": "Car", "position": [0, 0.5, 0], "components": [
      { "type": "BoxCollider" }, { "type": "Rigidbody" } ] })");
  Advance(1);
  Set("/Car", "Transform.position", Vector3{7, 0.5, -3});
  // The new place must survive the steps that follow: a body that kept its own position would
  // write the old one back.
  Frames(2);
  EXPECT_NEAR(At("/Car").x, 7, 1e-3);
  EXPECT_NEAR(At("/Car").z, -3, 1e-3);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndPushes) {
  LoadFloorAnd(R"({ "name": "Plough", "position": [-3, 0.5, 0], "components": [
      { "type": "BoxCollider", "size": [1, 1, 4] }, { "type": "Rigidbody", "isKinematic": true } ] },
    { "name": "Crate", "position": [0, 0.5, 0], "components": [
      { "type": "BoxCollider" }, { "type": "Rigidbody" } ] })");
  for (int i = 0; i < 60; ++i) {
    // Each move starts from the position read back, so any push from the crate or pull of gravity
    // would add up over the 60 frames. 60 * 0.1 takes the plough from -3 to 3.
    Vector3 p = At("/Plough");
    Set("/Plough", "Transform.position", p + Vector3{0.1f, 0, 0});
    Frames(1);
  }
  EXPECT_NEAR(At("/Plough").x, 3, 1e-4);  // no gravity, no push back
  // The plough's front face ends at 3.5, so the crate, which began at 0, must have been carried
  // along ahead of it.
  EXPECT_GT(At("/Crate").x, 3.4);
}

TEST_F(RigidbodyTest, WithoutItsRigidbodyABodyStandsStill) {
  LoadFloorAnd(R"({ "name": "Box", "position": [0, 6, 0], "components": [
      { "type": "BoxCollider" }, { "type": "Rigidbody" } ] },
    { "name": "Ball", "position": [0, 9, 0], "components": [
      { "type": "SphereCollider" }, { "type": "Rigidbody" } ] })");
  // Both fall at the same rate meanwhile, so the box is still high above the floor when it is
  // switched off, and the ball is still above the box.
  Advance(0.3);
  Set("/Box", "Rigidbody.enabled", false);
  float y = At("/Box").y;
  Advance(2);
  EXPECT_EQ(At("/Box").y, y);
  // Half the box plus the ball's radius, 0.5 + 0.5.
  EXPECT_NEAR(At("/Ball").y, y + 1, 0.05);  // it landed on the box, now static geometry
}

TEST_F(RigidbodyTest, ACompoundColliderStopsWhatFallsOnAnyOfItsParts) {
  LoadFloorAnd(R"({ "name": "Ramp", "position": [0, 0, 0], "components": [
      { "type": "CompoundCollider", "parts": [
        { "kind": "box", "center": [0, 1, 0], "size": [2, 2, 2] },
        { "kind": "box", "center": [5, 0.5, 0], "rotation": [0, 45, 0], "size": [2, 1, 2] },
        { "kind": "sphere", "center": [-5, 0.5, 0], "radius": 0.5 } ] } ] },
    { "name": "OnHigh", "position": [0, 5, 0], "components": [
      { "type": "SphereCollider", "radius": 0.5 }, { "type": "Rigidbody" } ] },
    { "name": "OnLow", "position": [5, 5, 0], "components": [
      { "type": "BoxCollider", "size": [0.5, 0.5, 0.5] }, { "type": "Rigidbody" } ] })");
  Advance(2);
  // The first part's top is at 1 + 1 = 2, and the ball's radius adds 0.5.
  EXPECT_NEAR(At("/OnHigh").y, 2.5, 0.05);
  // This part is turned about the vertical axis, so its top stays level at 1; half of the small
  // box adds 0.25.
  EXPECT_NEAR(At("/OnLow").y, 1.25, 0.05);
}

TEST_F(RigidbodyTest, AnUnknownPartKindIsALoadError) {
  auto errors = TryLoad(R"({ "objects": [ { "name": "Ramp", "components": [
      { "type": "CompoundCollider", "parts": [ { "kind": "cube" } ] } ] } ] })");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].ToString().find("/Ramp"), std::string::npos);
  EXPECT_NE(errors[0].ToString().find("unknown part kind 'cube'"), std::string::npos);
}

TEST_F(RigidbodyTest, TouchingReportsTheOtherColliderAndWhetherItIsNew) {
  LoadFloorAnd(R"({ "name": "Box", "position": [0, 1, 0], "components": [
      { "type": "BoxCollider" }, { "type": "Rigidbody" } ] })");
  auto* box = Find("/Box")->GetComponent<Rigidbody>();
  int news = 0;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    for (const BodyContact& c : box->contacts()) {
      EXPECT_EQ(c.other->name(), "Floor");
      // The normal points from the floor towards the box that owns the contact list.
      EXPECT_GT(c.normal.y, 0.9);
      // Adds 1 for a new contact. The total of 1 after 90 frames shows that a contact is new when
      // it begins and not while it lasts.
      news += c.isNew;
    }
  }
  EXPECT_EQ(box->contacts().size(), 1u);
  EXPECT_EQ(news, 1);
}

TEST_F(RigidbodyTest, TwoIdenticalRunsEndInIdenticalPlaces) {
  auto run = [&] {
    // Both runs must start from the same empty state, or leftovers of the first would change the
    // second.
    Runtime::Get().UnloadAll();
    LoadFixture("platform/physics/fixtures/pile.json");
    Advance(3);
    std::vector<float> state;
    for (const char* name : {"/A", "/B", "/C", "/D", "/Roller"}) {
      Transform* t = Find(name)->transform();
      // All four parts of the rotation are taken as they are stored, so even a difference in the
      // last bit shows up.
      for (float f : {t->position().x, t->position().y, t->position().z, t->rotation().x,
                      t->rotation().y, t->rotation().z, t->rotation().w})
        state.push_back(f);
    }
    return state;
  };
  std::vector<float> first = run();
  // Guards the comparison: two runs in which nothing moved would be equal as well.
  EXPECT_GT(first[0], 0.05);  // the roller got there and moved things
  EXPECT_EQ(run(), first);
}

TEST_F(RigidbodyTest, RaysHitTheNearestSolidColliderAndPassTriggers) {
  LoadFloorAnd(R"({ "name": "Volume", "position": [0, 1, 3], "components": [
      { "type": "BoxCollider", "isTrigger": true } ] },
    { "name": "Wall", "position": [0, 1, 6], "components": [ { "type": "BoxCollider" } ] },
    { "name": "Car", "position": [0, 1, 0], "components": [
      { "type": "BoxCollider" }, { "type": "Rigidbody", "isKinematic": true } ] })");
  PhysicsWorld& world = PhysicsWorld::Get();
  GameObject* car = Find("/Car");
  // The ray starts inside the car, so the car is passed as the object to leave out. The trigger
  // volume at z = 3 is passed through, and the wall's near face is at 6 - 0.5 = 5.5.
  auto hit = world.Raycast({0, 1, 0}, {0, 0, 1}, 20, car);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Wall");
  EXPECT_NEAR(hit->distance, 5.5, 1e-3);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3);
  EXPECT_EQ(world.Raycast({0, 1, -3}, {0, 0, 1}, 20)->collider->name(), "Car");
  // A reach of 4 m goes past the trigger's face at 2.5 but falls short of the wall.
  EXPECT_FALSE(world.Raycast({0, 1, 0}, {0, 0, 1}, 4, car));
  // The capsule is swept down through the trigger volume. Its height of 1.8 puts its lower end 0.9
  // below the centre, so it meets the floor after 3 - 0.9 = 2.1 m.
  auto down = world.SweepCapsule({0, 3, 3}, {0, -2, 3}, 0.4f, 1.8f);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->collider->name(), "Floor");
  EXPECT_NEAR(down->distance, 3 - 0.9, 0.02);
}

// Static colliders side by side: rays find each one and leave out the object that asks, and
// one moved or taken away is where it now is, or gone.
TEST_F(RigidbodyTest, StaticPiecesAreFoundOneByOneAndFollowTheirObjects) {
  // The two boxes start inactive so that they neither fall nor get in the way of the rays until
  // the static pieces have been rearranged.
  LoadFloorAnd(R"({ "name": "Post", "position": [0, 1, 3], "components": [
      { "type": "BoxCollider", "size": [0.3, 2, 0.3], "surface": "grass" } ] },
    { "name": "Wall", "position": [0, 1, 6], "components": [ { "type": "BoxCollider" } ] },
    { "name": "Box", "active": false, "position": [0, 3, 3], "components": [
      { "type": "BoxCollider", "size": [0.5, 0.5, 0.5] }, { "type": "Rigidbody" } ] },
    { "name": "Top", "active": false, "position": [0, 4, 9], "components": [
      { "type": "BoxCollider", "size": [0.5, 0.5, 0.5] }, { "type": "Rigidbody" } ] })");
  PhysicsWorld& world = PhysicsWorld::Get();
  auto post = world.Raycast({0, 1, 0}, {0, 0, 1}, 20);
  ASSERT_TRUE(post);
  EXPECT_EQ(post->collider->name(), "Post");
  EXPECT_EQ(post->collider->surface, "grass");
  // The post is 0.3 m deep, so its face is at 3 - 0.15.
  EXPECT_NEAR(post->distance, 2.85, 1e-3);
  auto past = world.Raycast({0, 1, 0}, {0, 0, 1}, 20, Find("/Post"));
  ASSERT_TRUE(past);
  EXPECT_EQ(past->collider->name(), "Wall");
  EXPECT_EQ(world.Raycast({0, 5, 0}, {0, -1, 0}, 10)->collider->name(), "Floor");
  Set("/Wall", "Transform.position", Vector3{0, 1, 9});
  Find("/Post")->SetActive(false);
  // The world takes over the moved wall and the hidden post during this frame; the rays below rely
  // on it.
  Frames(1);
  auto moved = world.Raycast({0, 1, 0}, {0, 0, 1}, 20);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->collider->name(), "Wall");
  EXPECT_NEAR(moved->distance, 8.5, 1e-3);
  // A box dropped where the post stood falls to the floor; one dropped on the wall lands on it.
  Find("/Box")->SetActive(true);
  // Both fall where the static world has changed: one onto the floor at 0, the other onto the
  // wall's top at 1.5. Half of each box adds 0.25.
  Find("/Top")->SetActive(true);
  Advance(2);
  EXPECT_NEAR(At("/Box").y, 0.25, 0.05);
  EXPECT_NEAR(At("/Top").y, 1.75, 0.05);
}

// A static piece follows whatever it stands under, however far up that moves or grows, and
// its own shape when a script sets it.
TEST_F(RigidbodyTest, AStaticPieceFollowsTheObjectsAboveItAndItsShape) {
  LoadFloorAnd(R"({ "name": "Block", "children": [ { "name": "Row", "children": [
      { "name": "Wall", "position": [0, 1, 6], "components": [ { "type": "BoxCollider" } ] } ] } ] })");
  PhysicsWorld& world = PhysicsWorld::Get();
  // Distance to the near face of the wall, which is the only thing on the ray's line.
  auto ahead = [&] { return world.Raycast({0, 1, 0}, {0, 0, 1}, 30)->distance; };
  EXPECT_NEAR(ahead(), 5.5, 1e-3);
  // Only the topmost object is moved. The wall's own values stay the same, so the change has to be
  // noticed through two levels of parents.
  Find("/Block")->transform()->setLocalPosition({0, 0, 3});
  Frames(1);
  EXPECT_NEAR(ahead(), 8.5, 1e-3);
  // The scale applies to the wall's offset as well as to its depth: 3 + 6 * 2 = 15, and 1 * 2 = 2
  // m thick, so the near face is at 14.
  Find("/Block/Row")->transform()->setLocalScale({1, 1, 2});  // the wall at 15, 2 m thick
  Frames(1);
  EXPECT_NEAR(ahead(), 14, 1e-3);
  // The row's scale still applies, so a size of 3 becomes 6 m and the near face moves to 15 - 3 =
  // 12.
  Set("/Block/Row/Wall", "BoxCollider.size", Vector3{1, 1, 3});  // now 6 m thick
  Frames(1);
  EXPECT_NEAR(ahead(), 12, 1e-3);
}
