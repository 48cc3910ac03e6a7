/*
 * Checks which presses a TouchArea takes as its own. SetUp wires the pad's down event to show the
 * object Held and its up event to hide it, so Active("/Held") tells whether the pad has a press in
 * progress.
 */
#include "platform/input/Input.h"
#include "support/SceneTest.h"

// The pad covers 200 × 100 pixels around the screen's centre (640, 360).
class TouchAreaTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    Load(R"({ "objects": [ { "name": "Held", "active": false },
      { "name": "Pad", "components": [ { "type": "RectLayout", "size": [200, 100] },
        { "type": "TouchArea",
          "onPointerDown": [ { "target": "/Held", "call": "GameObject.SetActive", "arg": true } ],
          "onPointerUp": [ { "target": "/Held", "call": "GameObject.SetActive", "arg": false } ] }
      ] } ] })");
    Frames(1);
  }
  void PressAt(Vector2 p) {
    Input::SetPointer(p);
    Input::SetKey(KeyCode::Mouse0, true);
    Frames(1);
  }
  void Release() {
    Input::SetKey(KeyCode::Mouse0, false);
    Frames(1);
  }
};

TEST_F(TouchAreaTest, PressInsideThenReleaseAnywhere) {
  // Inside the pad, which spans x 540 to 740 and y 310 to 410.
  PressAt({700, 380});
  EXPECT_TRUE(Active("/Held"));
  Input::SetPointer({10, 10});
  Frames(2);
  EXPECT_TRUE(Active("/Held"));
  Release();
  EXPECT_FALSE(Active("/Held"));
}

TEST_F(TouchAreaTest, PressOutsideIsNotItsOwn) {
  // 900 lies beyond the pad's right edge at 740.
  PressAt({900, 360});
  EXPECT_FALSE(Active("/Held"));
  Input::SetPointer({640, 360});  // dragged in while held: still not a press on the pad
  Frames(2);
  EXPECT_FALSE(Active("/Held"));
}

TEST_F(TouchAreaTest, HiddenPadLetsGo) {
  PressAt({640, 360});
  // The button is still down and no frame is stepped: hiding the pad must itself send the up event
  // and clear `pressed`.
  Find("/Pad")->SetActive(false);
  EXPECT_FALSE(Active("/Held"));
  EXPECT_FALSE(Get<bool>("/Pad", "TouchArea.pressed"));
}
