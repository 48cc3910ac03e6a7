/*
 * Runs tweens on an image's alpha and a camera's local z, and checks their values and callbacks at
 * known moments. A tween starts from the value its target has when it is created and advances with
 * scaled time as frames run. Sixty frames make one second, so a two-second fade ends on frame 120.
 */
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/system/Tween.h"
#include "platform/ui/Image.h"
#include "support/SceneTest.h"

class TweenTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    Load(R"({ "objects": [
      { "name": "Fade", "components": [ { "type": "Image", "color": [0, 0, 0, 0] } ] },
      { "name": "Camera", "position": [0, 2, -8] } ] })");
    Frames(1);
  }
  Image& image() { return *Find("/Fade")->GetComponent<Image>(); }
  float alpha() { return image().color.a; }
};

TEST_F(TweenTest, FadeEasesOutAndCompletesOnTime) {
  int completedAt = -1;
  int frame = 0;
  // Captures frame by reference, so it records the frame during which the callback came.
  Tween::Fade(image(), 1, 2, [&] { completedAt = frame; });
  for (frame = 1; frame <= 60; ++frame) Frames(1);
  // Ease-out quadratic: three quarters of the way at half the time.
  EXPECT_NEAR(alpha(), 0.75f, 1e-4f);
  // The first loop leaves frame at 61, so this one runs the remaining 60.
  for (; frame <= 120; ++frame) Frames(1);
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  EXPECT_EQ(completedAt, 120);
  EXPECT_EQ(Tween::runningCount(), 0);
}

TEST_F(TweenTest, StandsStillAtTimeScaleZero) {
  bool done = false;
  Tween::Fade(image(), 1, 1, [&] { done = true; });
  Advance(0.5);
  float before = alpha();
  Time::timeScale = 0;
  Advance(3);
  EXPECT_FLOAT_EQ(alpha(), before);
  EXPECT_FALSE(done);
  Time::timeScale = 1;
  // Half a second before the pause and half after make up the tween's one second.
  Advance(0.5);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, MovesLocalZOnlyAndRunsBesideOtherTweens) {
  Transform* camera = Find("/Camera")->transform();
  Tween::MoveLocalZ(*camera, -3, 1);
  Tween::Fade(image(), 1, 2);
  Advance(1);
  EXPECT_FLOAT_EQ(camera->localPosition().z, -3.0f);
  EXPECT_FLOAT_EQ(camera->localPosition().y, 2.0f);
  EXPECT_NEAR(alpha(), 0.75f, 1e-4f);
}

TEST_F(TweenTest, TwoFadesOnOneImageEachCompleteAndTheLaterWritesLast) {
  int completions = 0;
  Tween::Fade(image(), 1, 2, [&] { ++completions; });
  Advance(1);
  Tween::Fade(image(), 0, 2, [&] { ++completions; });  // from 0.75 down
  Advance(1);
  EXPECT_EQ(completions, 1);
  // The second fade is halfway from 0.75 to 0: 0.75 * (1 - 0.75) = 0.1875. The first ends in this
  // same frame at 1, so the result shows that the later tween writes last.
  EXPECT_NEAR(alpha(), 0.75f * 0.25f, 1e-3f);
  Advance(1);
  EXPECT_EQ(completions, 2);
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
}

TEST_F(TweenTest, EndsQuietlyWhenItsTargetIsDestroyedOrItIsKilled) {
  bool done = false;
  Tween::Fade(image(), 1, 1, [&] { done = true; });
  TweenHandle move = Tween::MoveLocalZ(*Find("/Camera")->transform(), 5, 1);
  Destroy(Find("/Fade"));
  Tween::Kill(move);
  // Twice the length of both tweens, so either would have finished by now.
  Advance(2);
  EXPECT_FALSE(done);
  EXPECT_FALSE(Tween::IsRunning(move));
  EXPECT_FLOAT_EQ(Find("/Camera")->transform()->localPosition().z, -8.0f);
}
