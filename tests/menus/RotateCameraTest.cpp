/*
 * Checks how RotateCamera turns pointer drags into rotation, movement or scaling of a podium,
 * along with its idle turning and the camera's move between two distances. Showroom writes the
 * scene with the switches under test, and Drag presses, moves the pointer and lets physics steps
 * run. The expected amount is the pixels dragged times the speed of 0.1, so 50 pixels give 5
 * degrees or 5 units.
 */
#include "platform/input/Input.h"
#include "platform/runtime/Transform.h"
#include "support/SceneTest.h"

namespace {
// A drag switch set on the showroom control, with the podium at a given rotation.
std::string Showroom(const std::string& switches, const std::string& podiumRotation = "[0, 0, 0]") {
  // `switches` follows directly after the speed, so it is either empty or begins with a comma;
  // otherwise the JSON breaks.
  return R"({ "objects": [
    { "name": "Camera", "position": [0, 1, -6] },
    { "name": "Podium", "rotation": )" +
         podiumRotation + R"( },
    { "name": "Showroom", "components": [ { "type": "RotateCamera", "Camera": "/Camera",
        "CamNearPos": -3, "CamFarPos": -8, "targetObject": "/Podium", "speed": 0.1)" +
         switches + R"( } ] } ] })";
}

float AngleBetween(Quaternion a, Quaternion b) {
  return Quaternion::Angle(a, b);
}
}  // namespace

class RotateCameraTest : public SceneTestBase {
protected:
  Transform* Podium() { return Find("/Podium")->transform(); }
  // Presses the touch area at `from`, drags to `to` and lets a few physics steps pass.
  void Drag(Vector2 from, Vector2 to) {
    // The pointer is placed before the press, so that the drag is measured from `from`.
    Input::SetPointer(from);
    Call("/Showroom", "RotateCamera.TouchpadActivate");
    Input::SetPointer(to);
    // Several steps pass, but the distance may count just once: applying it again in each step
    // would overshoot the expected values.
    Frames(6);
  }
};

TEST_F(RotateCameraTest, HorizontalDragTurnsAboutTheTargetsOwnAxis) {
  Load(Showroom(R"(, "toRotate": true, "rotateY": true, "horizontal": true)", "[30, 0, 0]"));
  Frames(1);
  Quaternion before = Podium()->rotation();
  Drag({100, 100}, {150, 100});
  // Multiplying on the right turns about the podium's own axis. The 30 degree tilt sets that axis
  // apart from the world's vertical, so a mix-up would show.
  Quaternion expected = before * Quaternion::AngleAxis(5, Vector3::up());
  EXPECT_LT(AngleBetween(Podium()->rotation(), expected), 1e-2f);
}

TEST_F(RotateCameraTest, GlobalRotationTurnsAboutTheWorldsAxis) {
  Load(Showroom(R"(, "toRotate": true, "rotateX": true, "vertical": true, "globalRotation": true)",
                "[0, 90, 0]"));
  Frames(1);
  Quaternion before = Podium()->rotation();
  Drag({100, 100}, {100, 80});
  // Multiplying on the left turns about the world's axis. The drag is 80 - 100 = -20 pixels, which
  // gives -2 degrees.
  Quaternion expected = Quaternion::AngleAxis(-2, Vector3::right()) * before;
  EXPECT_LT(AngleBetween(Podium()->rotation(), expected), 1e-2f);
}

TEST_F(RotateCameraTest, PressAfterThePointerMovedElsewhereDoesNotJump) {
  Load(Showroom(R"(, "toRotate": true, "rotateY": true, "horizontal": true)"));
  Input::SetPointer({0, 0});
  Frames(1);
  // Moved while nothing is pressed. If the press measured from the old (0, 0), these 400 pixels
  // would turn the podium by 40 degrees.
  Input::SetPointer({400, 300});
  Frames(3);
  Call("/Showroom", "RotateCamera.TouchpadActivate");
  Frames(6);
  EXPECT_LT(AngleBetween(Podium()->rotation(), Quaternion::identity()), 1e-3f);
  EXPECT_TRUE(Get<bool>("/Showroom", "RotateCamera.istouchpadactive"));
}

TEST_F(RotateCameraTest, ReleaseEndsTheDrag) {
  Load(Showroom(R"(, "toRotate": true, "rotateY": true, "horizontal": true)"));
  Frames(1);
  Drag({100, 100}, {150, 100});
  Call("/Showroom", "RotateCamera.TouchpadDeactivate");
  Quaternion after = Podium()->rotation();
  // Another 150 pixels, which would add 15 degrees if the drag were still going on.
  Input::SetPointer({300, 100});
  Frames(6);
  EXPECT_LT(AngleBetween(Podium()->rotation(), after), 1e-3f);
}

TEST_F(RotateCameraTest, DragMovesAlongTheTargetsOwnAxis) {
  Load(Showroom(R"(, "toMove": true, "movementX": true, "horizontal": true)", "[0, 90, 0]"));
  Frames(1);
  // With the podium turned by 90 degrees its right is no longer the world's x axis, so the
  // direction is read from the podium before the drag.
  Vector3 start = Podium()->position(), right = Podium()->right();
  Drag({100, 100}, {150, 100});
  Vector3 expected = start + right * 5;
  EXPECT_NEAR(Vector3::Distance(Podium()->position(), expected), 0, 1e-4);
}

TEST_F(RotateCameraTest, ScalingHasNoLowerBound) {
  Load(Showroom(R"(, "toScale": true, "scaleUniform": true, "vertical": true)"));
  Frames(1);
  // -20 pixels times 0.1 is -2, added to the scale of 1: the result is -1, a mirrored podium, and
  // not a stop at zero.
  Drag({100, 100}, {100, 80});
  Vector3 s = Podium()->localScale();
  EXPECT_NEAR(s.x, -1, 1e-4);
  EXPECT_NEAR(s.y, -1, 1e-4);
  EXPECT_NEAR(s.z, -1, 1e-4);
}

TEST_F(RotateCameraTest, ScalingOneAxisLeavesTheOthers) {
  Load(Showroom(R"(, "toScale": true, "scaleZ": true, "horizontal": true, "vertical": true)"));
  Frames(1);
  // With both directions on, their distances add up: 10 + 20 = 30 pixels give 3, and 1 + 3 = 4.
  Drag({100, 100}, {110, 120});
  EXPECT_NEAR(Podium()->localScale().z, 4, 1e-4);
  EXPECT_NEAR(Podium()->localScale().x, 1, 1e-4);
}

TEST_F(RotateCameraTest, IdleTurningIsAboutTheWorldsVerticalWhateverTheTilt) {
  Load(Showroom(R"(, "selfRot": true)", "[30, 0, 0]"));
  Frames(1);
  Quaternion before = Podium()->rotation();
  Advance(1);  // 50 physics steps
  // 50 steps of 0.1 degrees make 5, in the negative direction. The left-hand multiplication keeps
  // the axis upright although the podium is tilted.
  Quaternion expected = Quaternion::AngleAxis(-5, Vector3::up()) * before;
  EXPECT_LT(AngleBetween(Podium()->rotation(), expected), 1e-2f);
  Call("/Showroom", "RotateCamera.stopSelfRot");
  Quaternion stopped = Podium()->rotation();
  Advance(1);
  EXPECT_LT(AngleBetween(Podium()->rotation(), stopped), 1e-3f);
}

TEST_F(RotateCameraTest, CameraMovesNearAndFarInOneSecond) {
  Load(Showroom(""));
  Frames(1);
  Call("/Showroom", "RotateCamera.MoveNear");
  Advance(0.5);
  float halfway = Find("/Camera")->transform()->localPosition().z;
  // Just bounds, so the test does not fix how the speed is spread over the second; the end
  // position is checked exactly.
  EXPECT_GT(halfway, -6);
  EXPECT_LT(halfway, -3);
  Advance(0.5);
  EXPECT_NEAR(Find("/Camera")->transform()->localPosition().z, -3, 1e-4);
  // Starts from the near position and ends at -8, farther out than the -6 the camera was loaded
  // with.
  Call("/Showroom", "RotateCamera.MoveFar");
  Advance(1);
  EXPECT_NEAR(Find("/Camera")->transform()->localPosition().z, -8, 1e-4);
}
