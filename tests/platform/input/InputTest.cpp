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
