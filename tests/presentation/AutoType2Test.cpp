#include "platform/media/AudioOutput.h"
#include "platform/runtime/Log.h"
#include "presentation/AutoType2.h"
#include "support/SceneTest.h"

// At 60 frames a second a character takes one frame plus letterPause (12 frames): 13 frames.
class AutoType2Test : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    LoadFixture("presentation/fixtures/typewriter.json");
    Frames(1);
  }
  void Print(const std::string& panel, const std::string& message, float delay) {
    Find("/Canvas/" + panel + "/Story")->GetComponent<AutoType2>()->PrintMessage(message, delay);
  }
  std::string Typed(const std::string& panel = "Panel") {
    return Get<std::string>("/Canvas/" + panel + "/Story", "Text.text");
  }
};

TEST_F(AutoType2Test, TypesALetterEveryFramePlusPauseThenHidesThePanelAfterTheDelay) {
  Print("Panel", "abc", 2);
  EXPECT_TRUE(Active("/Canvas/Panel"));
  EXPECT_EQ(Typed(), "a");
  Frames(12);
  EXPECT_EQ(Typed(), "a");
  Frames(1);
  EXPECT_EQ(Typed(), "ab");
  Frames(13);
  EXPECT_EQ(Typed(), "abc");
  // After the last letter: a frame, the pause, then the 2 s delay.
  Frames(13 + 119);
  EXPECT_TRUE(Active("/Canvas/Panel"));
  EXPECT_FALSE(Debug::Contains("Disable"));
  Frames(1);
  EXPECT_FALSE(Active("/Canvas/Panel"));
  EXPECT_TRUE(Debug::Contains("Disable"));
  EXPECT_EQ(Typed(), "abc");
}

TEST_F(AutoType2Test, ClicksOncePerLetterOnItsOwnSource) {
  Print("Panel", "héllo", 0);  // five letters, one of them two bytes long
  Advance(2);
  const auto& heard = AudioOutput::Heard();
  ASSERT_EQ(heard.size(), 5u);
  for (const auto& s : heard) {
    EXPECT_EQ(s.clip, "type");
    EXPECT_EQ(s.source, "/Canvas/Panel/Story");
    EXPECT_TRUE(s.oneShot);
  }
  EXPECT_EQ(Typed(), "héllo");
}

TEST_F(AutoType2Test, WithoutASoundItTypesSilentlyAndNeedsNoSource) {
  Print("QuietPanel", "ok", 1);
  Frames(13);
  EXPECT_EQ(Typed("QuietPanel"), "ok");
  Advance(2);
  EXPECT_FALSE(Active("/Canvas/QuietPanel"));
  EXPECT_TRUE(AudioOutput::Heard().empty());
  EXPECT_TRUE(Debug::Lines().size() == 1 && Debug::Contains("Disable"));
}

TEST_F(AutoType2Test, ASoundWithoutASourceIsReportedAndTypingGoesOn) {
  Print("MutePanel", "ok", 0);
  Advance(1);
  EXPECT_EQ(Typed("MutePanel"), "ok");
  EXPECT_FALSE(Active("/Canvas/MutePanel"));
  EXPECT_TRUE(Debug::Contains(
      "AutoType2 on /Canvas/MutePanel/Story has a typing sound but no AudioSource"));
}

TEST_F(AutoType2Test, AnEmptyMessageShowsTheEmptyPanelForTheDelay) {
  Print("QuietPanel", "", 1);
  EXPECT_TRUE(Active("/Canvas/QuietPanel"));
  Frames(59);
  EXPECT_TRUE(Active("/Canvas/QuietPanel"));
  EXPECT_EQ(Typed("QuietPanel"), "");
  Frames(1);
  EXPECT_FALSE(Active("/Canvas/QuietPanel"));
}

TEST_F(AutoType2Test, ASecondMessageWhileTypingClearsTheTextAndBothKeepTyping) {
  Print("QuietPanel", "abc", 5);
  Frames(13);
  EXPECT_EQ(Typed("QuietPanel"), "ab");
  Print("QuietPanel", "xy", 1);
  EXPECT_EQ(Typed("QuietPanel"), "x");
  Frames(13);  // both type in the same frame, the first one first
  EXPECT_EQ(Typed("QuietPanel"), "xcy");
  // The second ends first (13 + 60 frames after its last letter); hiding the panel stops
  // the first one too, since it lives on the same object.
  Frames(72);
  EXPECT_TRUE(Active("/Canvas/QuietPanel"));
  Frames(1);
  EXPECT_FALSE(Active("/Canvas/QuietPanel"));
  Find("/Canvas/QuietPanel")->SetActive(true);
  Advance(6);
  EXPECT_TRUE(Active("/Canvas/QuietPanel"));
  EXPECT_EQ(Typed("QuietPanel"), "xcy");
}

TEST_F(AutoType2Test, HidingThePanelStopsTheTyping) {
  Print("QuietPanel", "abc", 1);
  Frames(13);
  Find("/Canvas/QuietPanel")->SetActive(false);
  Find("/Canvas/QuietPanel")->SetActive(true);
  Advance(3);
  EXPECT_EQ(Typed("QuietPanel"), "ab");
  EXPECT_TRUE(Active("/Canvas/QuietPanel"));
}
