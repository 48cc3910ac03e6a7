/*
 * Plays the screen that introduces a level, from its city, music and cut-scene to the typed task
 * and the several ways it leaves for the level. DescriptionScreen holds the helpers shared by two
 * fixtures, one for single tests and one run over a table of modes and music settings. Both swap
 * the runtime's data directory in SetUp and put it back in TearDown. Mode, level and music setting
 * are set before the scene loads, because the screen acts on them as it starts. Timed checks count
 * frames at 60 a second.
 */
#include "menus/ModeManager.h"
#include "platform/media/AudioOutput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactDispatcher.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneManager.h"
#include "presentation/DescriptionShow.h"
#include "progress/GameManager.h"
#include "progress/Preferences.h"
#include "support/SceneTest.h"

// The screen leaves for "GamePlayMain", which here is a one-object stand-in scene.
class DescriptionScreen {
protected:
  void UseStandInLevel() {
    // The runtime outlives the test, so the directory in force is kept for RestoreData, which
    // relies on this having run first.
    dataDir_ = Runtime::Get().dataDir();
    Runtime::Get().SetDataDir(std::filesystem::path(TESTS_DIR) / "presentation/fixtures/data");
  }
  void RestoreData() { Runtime::Get().SetDataDir(dataDir_); }
  static bool InLevel() { return SceneManager::GetActiveScene().name == "GamePlayMain"; }
  // Sounds of that clip started so far, whether still playing or not.
  static int Started(std::string_view clip) {
    int n = 0;
    for (const HeardSound& s : AudioOutput::Heard()) n += s.clip == clip;
    return n;
  }

private:
  std::filesystem::path dataDir_;
};

class DescriptionShowTest : public SceneTestBase, protected DescriptionScreen {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    UseStandInLevel();
  }
  void TearDown() override {
    RestoreData();
    SceneTestBase::TearDown();
  }
  void Open(int mode, int level) {
    ModeManager::modeNo = mode;
    GameManager::Instance().CurrentLevel = level;
    LoadFixture("presentation/fixtures/description.json");
    Frames(1);
  }
  std::string Typed() { return Get<std::string>("/Canvas/DescriptionText", "Text.text"); }
  // Hands the dispatcher a contact between the actor and the named point, so the actor need not
  // walk there. The reaction comes with a later fixed step, so callers advance at least a frame
  // before checking.
  void Touch(const std::string& point) {
    ContactDispatcher::Get().BeginTouch(Find(point)->GetComponent<Collider>(),
                                        Find("/Cuts/Cut1/Actor")->GetComponent<Collider>());
  }
};

struct ModeCase {
  int mode;
  // The switch reads backwards: 0 plays the music and 1 silences it.
  int music;
  bool playing;
};

class DescriptionModeTest : public SceneTest<ModeCase>, protected DescriptionScreen {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    UseStandInLevel();
  }
  void TearDown() override {
    RestoreData();
    SceneTest::TearDown();
  }
};

// What the screen did before it left is read from what was heard: the music, and the click
// each cut-scene makes when it is shown.
TEST_P(DescriptionModeTest, ShowsTheCityPlaysMusicByTheSwitchAndOutsideModeOneLeavesAtOnce) {
  const ModeCase& c = GetParam();
  Preferences::Instance().SetMusic(c.music);
  ModeManager::modeNo = c.mode;
  LoadFixture("presentation/fixtures/description.json");
  // Checked before any frame has run, so the instance must be set by the load itself.
  EXPECT_EQ(DescriptionShow::Instance.get(), Find("/Screen")->GetComponent<DescriptionShow>());
  Frames(1);
  EXPECT_TRUE(Active("/City/Content"));  // shown, and left shown on the way straight on
  EXPECT_EQ(Started("gameMusic"), c.playing ? 1 : 0);
  EXPECT_EQ(Started("click"), c.mode == 1 ? 1 : 0);
  EXPECT_EQ(InLevel(), c.mode != 1);
  // One more frame in mode one rules out a load that was merely a frame late.
  if (c.mode == 1) {
    Frames(1);
    EXPECT_FALSE(InLevel());
  }
}

// Mode one runs with both music settings, to show that the switch works there independently of
// leaving.
INSTANTIATE_TEST_SUITE_P(Modes, DescriptionModeTest,
                         testing::Values(ModeCase{0, 0, true}, ModeCase{2, 1, false},
                                         ModeCase{3, 0, true}, ModeCase{1, 1, false},
                                         ModeCase{1, 0, true}));

TEST_F(DescriptionShowTest, ModeOneShowsTheLevelsCutSceneAndTypesItsTask) {
  Open(1, 1);
  EXPECT_FALSE(Active("/Cuts/Cut0"));
  EXPECT_TRUE(Active("/Cuts/Cut1"));
  EXPECT_EQ(Typed(), "");
  // 29 frames are about 0.483 s, just short of the 0.5 s before the first letter.
  Frames(29);
  EXPECT_EQ(Typed(), "");
  Frames(1);  // 0.5 s
  EXPECT_EQ(Typed(), "S");
  Frames(8);  // 0.125 s waits end on the next frame boundary: 8 frames a letter
  EXPECT_EQ(Typed(), "St");
  // The task has 17 characters. Two are typed, so the other 15 take 8 frames each.
  Frames(8 * 15);
  EXPECT_EQ(Typed(), "Stop the robbery!");
  Advance(10);
  EXPECT_FALSE(InLevel());  // typing done does not leave the screen
  // The actor has not touched the stop point, so the hold-up has not begun.
  EXPECT_FALSE(Get<bool>("/Cuts/Cut1/Actor", "Animator.parameters.HandUpLoop"));
}

TEST_F(DescriptionShowTest, TheActorSwitchesCamerasAndLeavesAfterTheHoldUp) {
  Open(1, 1);
  Touch("/Cuts/Cut1/Switch");
  Frames(1);
  EXPECT_FALSE(Active("/Cuts/Cut1/Cam1"));
  EXPECT_TRUE(Active("/Cuts/Cut1/Cam2"));
  Touch("/Cuts/Cut1/Stop");
  Frames(1);  // the contact arrives at this frame's fixed step
  EXPECT_TRUE(Get<bool>("/Cuts/Cut1/Actor", "Animator.parameters.HandUpLoop"));
  EXPECT_FALSE(Active("/Cuts/Cut1/Cam1"));
  EXPECT_FALSE(Active("/Cuts/Cut1/Cam2"));
  EXPECT_TRUE(Active("/Cuts/Cut1/CenterObj"));
  EXPECT_FALSE(Active("/Cuts/Cut1/Gun1"));
  EXPECT_TRUE(Active("/Cuts/Cut1/Gun2"));
  Frames(119);
  EXPECT_FALSE(Active("/Canvas/FadeOutPanel"));
  Frames(1);  // 2 s
  EXPECT_TRUE(Active("/Canvas/FadeOutPanel"));
  // 0.22 s is 13.2 frames, so 13 frames are too few and the 14th leaves.
  Frames(13);
  EXPECT_FALSE(InLevel());
  Frames(1);  // 0.22 s, then the load at the end of that frame
  EXPECT_FALSE(Active("/City/Content"));
  EXPECT_TRUE(InLevel());
  EXPECT_TRUE(Exists("/City"));  // the city outlives the screen
}

TEST_F(DescriptionShowTest, ASkipBeforeTheFirstLetterStillLeavesAfterTheFade) {
  Open(1, 0);
  // Only one frame has passed since loading, well before the first letter at 0.5 s.
  Press("/Canvas/Skip");
  EXPECT_TRUE(Active("/Canvas/FadePanel"));
  Frames(13);
  EXPECT_FALSE(InLevel());
  EXPECT_TRUE(Active("/City/Content"));
  Frames(1);
  EXPECT_FALSE(Active("/City/Content"));
  EXPECT_TRUE(InLevel());
}

TEST_F(DescriptionShowTest, TheActorsSkipLeavesUnderItsOwnFade) {
  Open(1, 1);
  Press("/Canvas/ActorSkip");
  EXPECT_TRUE(Active("/Canvas/FadeOutPanel"));
  // The two skips use different panels: this one shares FadeOutPanel with the hold-up, while the
  // plain skip shows FadePanel.
  EXPECT_FALSE(Active("/Canvas/FadePanel"));
  Frames(14);
  EXPECT_TRUE(InLevel());
  EXPECT_FALSE(Active("/City/Content"));
}

TEST_F(DescriptionShowTest, SeveralEndingsLoadTheLevelOnce) {
  Open(1, 1);
  Touch("/Cuts/Cut1/Stop");
  // At 2.1 s the hold-up's fade has started but its load, due after about 2.22 s, has not. Both
  // presses therefore land while a load is pending. The level is checked at 2.3 s, before a load
  // timed from the presses would come at about 2.32 s.
  Advance(2.1);
  Press("/Canvas/Skip");
  Press("/Canvas/ActorSkip");
  Advance(0.2);
  ASSERT_TRUE(InLevel());
  GameObject* level = Find("/Level");
  Advance(3);
  // The same object after 3 s shows that the later endings did not load the level again and
  // replace it.
  EXPECT_EQ(Find("/Level"), level);
  EXPECT_FALSE(Debug::Contains("error"));
}

TEST_F(DescriptionShowTest, MissingGunsAreSkipped) {
  Open(1, 1);
  // An empty Value clears the reference, as if no gun had been assigned.
  SetValue("/Cuts/Cut1/Actor", "PeopleStopScript.Gun1", Value());
  SetValue("/Cuts/Cut1/Actor", "PeopleStopScript.Gun2", Value());
  Touch("/Cuts/Cut1/Stop");
  Frames(1);
  EXPECT_TRUE(Active("/Cuts/Cut1/CenterObj"));
  // Both guns keep the state the scene gave them, the reverse of what the hold-up leaves when they
  // are assigned.
  EXPECT_TRUE(Active("/Cuts/Cut1/Gun1"));
  EXPECT_FALSE(Active("/Cuts/Cut1/Gun2"));
  EXPECT_TRUE(Debug::Lines().empty());
  Advance(2.25);
  EXPECT_TRUE(InLevel());
}

TEST_F(DescriptionShowTest, ALevelWithoutACutSceneIsReportedNotReadPastTheEnd) {
  // The fixture has no cut-scene for level 5. Start must report an error, and the first cut-scene
  // must not be shown instead.
  Open(1, 5);
  EXPECT_TRUE(Debug::Contains("error in Start of DescriptionShow on /Screen"));
  EXPECT_FALSE(Active("/Cuts/Cut0"));
}
