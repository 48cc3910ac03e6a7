#include "platform/runtime/Time.h"
#include "presentation/Fader2.h"
#include "support/SceneTest.h"

class Fader2Test : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    LoadFixture("presentation/fixtures/fader.json");
    Frames(1);
  }
  float Alpha() { return Get<Color>("/Canvas/Fade", "Image.color").a; }
  bool Complete() { return Get<bool>("/Canvas/Fade", "Fader2.fadeComplete"); }
};

TEST_F(Fader2Test, FadeMeIsOpaqueFromTwoToFourSecondsAndClearAtSix) {
  ASSERT_TRUE(Fader2::Instance);
  Fader2::Instance->fadeComplete = true;
  Call("/Canvas/Fade", "Fader2.FadeMe", Value(2));
  EXPECT_FALSE(Complete());
  Advance(1);
  EXPECT_NEAR(Alpha(), 0.75f, 1e-4);  // eased out
  Frames(59);
  EXPECT_LT(Alpha(), 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  Frames(119);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  EXPECT_FALSE(Complete());
  Frames(1);  // 4 s: the fade-out starts
  EXPECT_TRUE(Complete());
  Advance(1);
  EXPECT_NEAR(Alpha(), 0.25f, 1e-4);
  Advance(1);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_TRUE(Complete());
}

TEST_F(Fader2Test, ASecondFadeMeRunsBesideTheFirstAndEachSchedulesItsFadeOut) {
  Call("/Canvas/Fade", "Fader2.FadeMe", Value(2));
  Advance(1);
  Call("/Canvas/Fade", "Fader2.FadeMe", Value(2));  // from 0.75, without stopping the first
  Advance(1);
  EXPECT_NEAR(Alpha(), 0.75f + 0.25f * 0.75f, 1e-4);  // the later tween writes last
  Advance(1);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  Advance(1);  // 4 s: the first cycle's fade-out
  EXPECT_TRUE(Complete());
  EXPECT_TRUE(Find("/Canvas/Fade")->GetComponent<Fader2>()->IsInvoking("FadeOut"));
  Advance(1);  // 5 s: the second one's, from where the first has got to (about 0.25)
  EXPECT_FALSE(Find("/Canvas/Fade")->GetComponent<Fader2>()->IsInvoking("FadeOut"));
  Advance(1);
  EXPECT_NEAR(Alpha(), 0.25f * 0.25f, 3e-3);
  Advance(1);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(Fader2Test, StandsStillWhileTimeIsStopped) {
  Call("/Canvas/Fade", "Fader2.FadeMe", Value(0));
  Advance(1);
  Time::timeScale = 0;
  Advance(10);
  EXPECT_NEAR(Alpha(), 0.75f, 1e-4);
  Time::timeScale = 1;
  Advance(1);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  EXPECT_FALSE(Complete());
  Advance(1);  // the fade-out started a frame after the fade-in ended
  EXPECT_TRUE(Complete());
  EXPECT_NEAR(Alpha(), 0.25f, 0.01f);
}
