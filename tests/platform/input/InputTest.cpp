#include "platform/input/Input.h"
#include "support/SceneTest.h"

class InputTest : public SceneTestBase {};

TEST_F(InputTest, APressLastsOneFrameAndTheKeyStaysHeldUntilReleased) {
  Load(R"({ "objects": [] })");
  Input::SetKey(*Input::Parse("Back"), true);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Input::SetKey(KeyCode::Escape, true);  // still down: no new press
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Input::SetKey(KeyCode::Escape, false);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, AFullScreenAdHidesKeysButNotThePointer) {
  Input::SetKey(KeyCode::Mouse0, true);
  Input::SetPointer({320, 200});
  Input::SetBlocked(true);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{320, 200, 0}));
  Input::SetBlocked(false);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, KeysByName) {
  EXPECT_EQ(Input::Parse("Alpha3"), KeyCode::Alpha3);
  EXPECT_EQ(Input::Parse("Escape"), KeyCode::Escape);
  EXPECT_EQ(Input::Name(KeyCode::UpArrow), "UpArrow");
  EXPECT_FALSE(Input::Parse("escape"));
  EXPECT_FALSE(Input::Parse("None"));
}

// A finger goes Began, Moved or Stationary while down, Ended for the frame it lifts in, then
// is gone; the first finger down works the pointer and Mouse0, a second does not.
TEST_F(InputTest, FingersLastFromTouchDownToTheFrameTheyLift) {
  Load(R"({ "objects": [] })");
  auto phaseOf = [](int finger) -> std::optional<TouchPhase> {
    for (const Touch& t : Input::touches())
      if (t.fingerId == finger) return t.phase;
    return std::nullopt;
  };
  ASSERT_TRUE(Input::SetTouch(0, TouchPhase::Began, {100, 50}));
  ASSERT_TRUE(Input::SetTouch(0, TouchPhase::Moved, {110, 50}));
  EXPECT_EQ(phaseOf(0), TouchPhase::Began);  // moved in the frame it touched down
  EXPECT_EQ(Input::pointerFinger(), 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{110, 50, 0}));
  ASSERT_TRUE(Input::SetTouch(1, TouchPhase::Began, {1200, 60}));
  EXPECT_EQ(Input::mousePosition(), (Vector3{110, 50, 0}));
  Frames(1);
  EXPECT_EQ(phaseOf(0), TouchPhase::Stationary);
  EXPECT_EQ(phaseOf(1), TouchPhase::Stationary);
  ASSERT_TRUE(Input::SetTouch(0, TouchPhase::Ended, {120, 55}));
  EXPECT_EQ(phaseOf(0), TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::pointerFinger());
  Frames(1);
  EXPECT_FALSE(phaseOf(0));
  // The finger still down does not take the pointer over; the next one down does.
  ASSERT_TRUE(Input::SetTouch(1, TouchPhase::Moved, {1150, 60}));
  EXPECT_FALSE(Input::pointerFinger());
  EXPECT_FALSE(Input::GetMouseButton(0));
  ASSERT_TRUE(Input::SetTouch(2, TouchPhase::Began, {640, 360}));
  EXPECT_EQ(Input::pointerFinger(), 2);
}

TEST_F(InputTest, FingersThatCannotChangeSoAreRefused) {
  Load(R"({ "objects": [] })");
  EXPECT_FALSE(Input::SetTouch(3, TouchPhase::Moved, {1, 1}));  // never down
  EXPECT_FALSE(Input::SetTouch(3, TouchPhase::Ended, {1, 1}));
  ASSERT_TRUE(Input::SetTouch(3, TouchPhase::Began, {1, 1}));
  EXPECT_FALSE(Input::SetTouch(3, TouchPhase::Began, {2, 2}));  // already down
  EXPECT_FALSE(Input::SetTouch(3, TouchPhase::Stationary, {2, 2}));
  ASSERT_EQ(Input::touches().size(), 1u);
  EXPECT_EQ(Input::touches()[0].position, (Vector2{1, 1}));
  Input::SetBlocked(true);  // a full-screen ad hides the fingers as it hides the keys
  EXPECT_TRUE(Input::touches().empty());
  Input::SetBlocked(false);
  EXPECT_EQ(Input::touches().size(), 1u);
}
