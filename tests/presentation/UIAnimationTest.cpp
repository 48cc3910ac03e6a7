/*
 * Samples a stepped texture sweep through the material it writes to, checking its offsets, its
 * pause and how a button's state gates it. The fixture holds two sweeps on the same material, so
 * LoadSweep silences one before Steps records the other frame by frame.
 */
#include <vector>

#include "platform/media/Material.h"
#include "platform/runtime/Asset.h"
#include "support/SceneTest.h"

// Sweeps step every 0.05 s (3 frames) and pause 3 s (180 frames).
class UIAnimationTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    shine = static_cast<Material*>(Assets::Find(Material::kKind, "ShineMat"));
  }
  float Offset() { return shine->mainTextureOffset().x; }
  // The offsets written, one per step, over `frames` frames.
  std::vector<float> Steps(int frames) {
    std::vector<float> written;
    for (int i = 0; i < frames; ++i) {
      // 9 lies outside the sweep's range of 0.6 to -0.7, so it serves as a marker: if it is still
      // there after the frame, no step was written. This also catches a step that repeats the
      // previous offset.
      shine->SetTextureOffset(Material::kMainTex, {9, 0});
      Frames(1);
      if (Offset() != 9) written.push_back(Offset());
    }
    return written;
  }
  void LoadSweep(const std::string& onlyOne) {
    LoadFixture("presentation/fixtures/sweep.json");
    // Keep one sweep running so that the offsets written are its own.
    Find(onlyOne == "/Sweep" ? "/Canvas/Banner" : "/Sweep")->SetActive(false);
  }
  Material* shine = nullptr;
};

TEST_F(UIAnimationTest, ASweepWritesFourteenOffsetsThenPauses) {
  LoadSweep("/Canvas/Banner");
  // One frame starts the sweep, then 14 steps of 3 frames each take 42.
  std::vector<float> written = Steps(1 + 42);
  ASSERT_EQ(written.size(), 14u);
  float expected = 0.7f;
  for (float w : written) {
    // Subtracting step by step, rather than multiplying, lets rounding build up as it does in the
    // sweep.
    expected -= 0.1f;
    EXPECT_FLOAT_EQ(w, expected);
  }
  EXPECT_NEAR(written.front(), 0.6f, 1e-6);
  EXPECT_NEAR(written.back(), -0.7f, 1e-6);
  EXPECT_TRUE(Steps(180).empty());  // the pause
  written = Steps(3);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_NEAR(written[0], 0.6f, 1e-6);
}

TEST_F(UIAnimationTest, WithoutAButtonTheOverlayIsLeftAsItIs) {
  LoadSweep("/Canvas/Banner");
  Advance(5);
  EXPECT_FALSE(Active("/Canvas/Banner/Shine"));
  EXPECT_TRUE(Get<bool>("/Canvas/Banner", "UIAnimation.ButtonDisableCheck"));
}

TEST_F(UIAnimationTest, TheButtonGatesTheShineFromTheNextSweepOn) {
  LoadSweep("/Sweep");
  Frames(1);
  EXPECT_TRUE(Get<bool>("/Sweep", "UIAnimation.ButtonDisableCheck"));
  EXPECT_TRUE(Active("/Canvas/Play/Shine"));
  Steps(12);
  Set("/Canvas/Play", "Button.interactable", false);
  // 13 frames in, 4 of the 14 steps are written, which leaves 10 for the next 30 frames.
  EXPECT_EQ(Steps(30).size(), 10u);  // the current sweep ends as it began
  EXPECT_TRUE(Active("/Canvas/Play/Shine"));
  // 45 frames after the pause would hold a whole 42-frame sweep, so an empty result means it was
  // skipped, not late.
  EXPECT_TRUE(Steps(180 + 45).empty());  // the next one writes nothing
  EXPECT_FALSE(Active("/Canvas/Play/Shine"));
  EXPECT_FALSE(Get<bool>("/Sweep", "UIAnimation.ButtonDisableCheck"));
  Set("/Canvas/Play", "Button.interactable", true);
  Advance(3);
  EXPECT_TRUE(Active("/Canvas/Play/Shine"));
  EXPECT_FALSE(Steps(45).empty());
}

TEST_F(UIAnimationTest, HidingTheObjectStopsTheSweepForGood) {
  LoadSweep("/Canvas/Banner");
  Steps(10);
  Find("/Canvas/Banner")->SetActive(false);
  Find("/Canvas/Banner")->SetActive(true);
  // A sweep and its pause take 222 frames, so a restarted one would show up within 400.
  EXPECT_TRUE(Steps(400).empty());
}
