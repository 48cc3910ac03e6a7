#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "support/SceneTest.h"

// A panel of four driving buttons along the bottom of the screen and a plainly moved car.
class OnScreenControlsTest : public SceneTestBase {
protected:
  void LoadPanel() {
    Load(R"({ "objects": [
      { "name": "Pad", "components": [ { "type": "OnScreenControls" } ], "children": [
        { "name": "Left", "components": [
            { "type": "RectLayout", "anchor": [0, 0], "offset": [100, 100], "size": [100, 100] } ] },
        { "name": "Right", "components": [
            { "type": "RectLayout", "anchor": [0, 0], "offset": [250, 100], "size": [100, 100] } ] },
        { "name": "Throttle", "components": [
            { "type": "RectLayout", "anchor": [1, 0], "offset": [-100, 100], "size": [100, 100] },
            { "type": "Image", "color": [0, 0, 0, 0.5] } ] },
        { "name": "Brake", "active": false, "components": [
            { "type": "RectLayout", "anchor": [1, 0], "offset": [-250, 100], "size": [100, 100] } ] }
      ] },
      { "name": "Car", "components": [ { "type": "CarPhysicsController", "maxSpeed": 10 } ] }
    ] })");
  }
  // A press at a point of the reference screen, held over `seconds` of play.
  void PressAt(Vector2 point, double seconds) {
    Input::SetPointer(point);
    Input::SetKey(KeyCode::Mouse0, true);
    Advance(seconds);
  }
  void LetGo() {
    Input::SetKey(KeyCode::Mouse0, false);
    Frames(1);
  }
  std::string Held() { return Get<std::string>("/Pad", "OnScreenControls.held"); }
};

TEST_F(OnScreenControlsTest, APressOnAButtonHoldsItsControlUntilThePressEndsAnywhere) {
  LoadPanel();
  const Color idle{0, 0, 0, 0.5f};
  PressAt({1180, 100}, 1);
  EXPECT_EQ(Held(), "Throttle");
  EXPECT_GT(Get<float>("/Car", "CarPhysicsController.currentSpeed"), 9);
  EXPECT_EQ(Get<Color>("/Pad/Throttle", "Image.color"),
            Get<Color>("/Pad", "OnScreenControls.pressedColor"));
  // Sliding off the button, even onto another one, keeps what the press began on.
  Input::SetPointer({100, 100});
  Frames(2);
  EXPECT_EQ(Held(), "Throttle");
  LetGo();
  EXPECT_EQ(Held(), "");
  EXPECT_EQ(Get<Color>("/Pad/Throttle", "Image.color"), idle);
  EXPECT_FALSE(OnScreenControls::Held(DriveControl::Throttle));
  Advance(1.2);
  EXPECT_EQ(Get<float>("/Car", "CarPhysicsController.currentSpeed"), 0);
}

TEST_F(OnScreenControlsTest, SteeringFromTheScreenTurnsTheCarLikeTheKeys) {
  LoadPanel();
  Call("/Pad", "OnScreenControls.Hold", Value(std::string("Throttle")));
  PressAt({250, 100}, 1);
  EXPECT_EQ(Held(), "Right Throttle");
  EXPECT_GT(Find("/Car")->transform()->forward().x, 0.3);
  LetGo();
  Call("/Pad", "OnScreenControls.Release", Value(std::string("Throttle")));
  EXPECT_EQ(Held(), "");
}

TEST_F(OnScreenControlsTest, APressBesideTheButtonsOrOnAHiddenOneHoldsNothing) {
  LoadPanel();
  PressAt({640, 360}, 0.1);
  EXPECT_EQ(Held(), "");
  LetGo();
  PressAt({1030, 100}, 0.1);  // where the hidden brake would be
  EXPECT_EQ(Held(), "");
  LetGo();
  // A press that began elsewhere does not pick up a button it is dragged onto.
  PressAt({640, 360}, 0.1);
  Input::SetPointer({100, 100});
  Frames(2);
  EXPECT_EQ(Held(), "");
}

TEST_F(OnScreenControlsTest, AHiddenPanelLetsGoAndAShownOneCountsForTheVehicles) {
  LoadPanel();
  Call("/Pad", "OnScreenControls.Hold", Value(std::string("Throttle")));
  PressAt({100, 100}, 0.1);
  EXPECT_TRUE(OnScreenControls::Held(DriveControl::Left));
  EXPECT_EQ(OnScreenControls::Axis(DriveControl::Right, DriveControl::Left), -1);
  Find("/Pad")->SetActive(false);
  EXPECT_FALSE(OnScreenControls::Held(DriveControl::Left));
  EXPECT_EQ(Get<Color>("/Pad/Throttle", "Image.color"), (Color{0, 0, 0, 0.5f}));
  // The press goes on, but the panel shown again waits for a new one.
  Find("/Pad")->SetActive(true);
  Frames(2);
  EXPECT_EQ(Held(), "");
  LetGo();
  PressAt({100, 100}, 0.1);
  EXPECT_EQ(Held(), "Left");
  Find("/Pad")->transform()->Find("Left")->gameObject()->SetActive(false);
  EXPECT_EQ(Held(), "Left");  // the press in progress keeps it
  LetGo();
  EXPECT_EQ(Held(), "");
}

TEST_F(OnScreenControlsTest, TheHelicopterClimbsAndTurnsFromTheScreenAndTheKeysCountOnce) {
  Load(R"({ "objects": [
    { "name": "Pad", "components": [ { "type": "OnScreenControls" } ] },
    { "name": "Heli", "components": [ { "type": "HelicopterController", "drag": 0 } ] } ] })");
  Call("/Pad", "OnScreenControls.Hold", Value(std::string("Up")));
  Call("/Pad", "OnScreenControls.Hold", Value(std::string("Left")));
  Input::SetKey(KeyCode::Space, true);  // the same way as the control: no faster climb
  Advance(1);
  Vector3 at = Find("/Heli")->transform()->position();
  EXPECT_NEAR(at.y, 3, 0.2);                                         // 6 m/s² for a second
  EXPECT_NEAR(Find("/Heli")->transform()->eulerAngles().y, 300, 3);  // 60 degrees a second
}

TEST_F(OnScreenControlsTest, AControlIsNamedAsItsButton) {
  LoadPanel();
  Call("/Pad", "OnScreenControls.Hold", Value(std::string("throttle")));
  EXPECT_TRUE(
      Debug::Contains("Left, Right, Throttle, Brake, Up, Down or Handbrake, got \"throttle\""));
  EXPECT_EQ(Held(), "");
}

// One thumb steers while the other holds the throttle; each finger lets go of its own button,
// and two fingers on one button hold it until both have lifted.
TEST_F(OnScreenControlsTest, EachFingerHoldsTheButtonItTouchedDownOn) {
  LoadPanel();
  ASSERT_TRUE(Input::SetTouch(0, TouchPhase::Began, {100, 100}));
  ASSERT_TRUE(Input::SetTouch(1, TouchPhase::Began, {1180, 100}));
  Frames(1);
  EXPECT_EQ(Held(), "Left Throttle");
  ASSERT_TRUE(Input::SetTouch(0, TouchPhase::Moved, {250, 100}));  // slides onto Right
  Advance(0.5);
  EXPECT_EQ(Held(), "Left Throttle");
  EXPECT_GT(Get<float>("/Car", "CarPhysicsController.currentSpeed"), 1);
  ASSERT_TRUE(Input::SetTouch(2, TouchPhase::Began, {1180, 110}));
  ASSERT_TRUE(Input::SetTouch(0, TouchPhase::Ended, {250, 100}));
  Frames(1);
  EXPECT_EQ(Held(), "Throttle");
  ASSERT_TRUE(Input::SetTouch(1, TouchPhase::Ended, {1180, 100}));
  Frames(1);
  EXPECT_EQ(Held(), "Throttle");
  ASSERT_TRUE(Input::SetTouch(2, TouchPhase::Ended, {1180, 110}));
  Frames(1);
  EXPECT_EQ(Held(), "");
  // A finger that lands beside every button holds nothing, a hidden button included.
  ASSERT_TRUE(Input::SetTouch(3, TouchPhase::Began, {1030, 100}));
  Frames(1);
  EXPECT_EQ(Held(), "");
}
