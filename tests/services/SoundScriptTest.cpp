/*
 * Loads small scenes with a SoundScript, triggers sounds by a button or by number, and checks them
 * against AudioOutput's record of what was heard and what still plays. The tests reach the script
 * through the static Instance, which is filled only when a scene starts, so each load is followed
 * by a frame before Instance is used. The stored "Sound" switch is written before the scene loads.
 */
#include "platform/media/AudioOutput.h"
#include "platform/runtime/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "services/SoundScript.h"
#include "support/SceneTest.h"

class SoundScriptTest : public SceneTestBase {
protected:
  void Open() {
    LoadFixture("services/fixtures/sound.json");
    Frames(1);
  }
  static size_t Heard() { return AudioOutput::Heard().size(); }
};

TEST_F(SoundScriptTest, APressPlaysTheSoundAndASecondOneRestartsIt) {
  Open();
  ASSERT_EQ(SoundScript::Instance.get(), Find("/ButtonSound")->GetComponent<SoundScript>());
  Press("/Play");
  // Three frames of 1/60 s make 0.05 s, which is the length the first click's record must have
  // once the second press stops it.
  Advance(0.05);
  Press("/Play");  // the first click is cut off: one click plays
  EXPECT_EQ(AudioOutput::PlayingCount("click"), 1);
  ASSERT_EQ(Heard(), 2u);
  EXPECT_NEAR(AudioOutput::Heard()[0].stop - AudioOutput::Heard()[0].start, 0.05, 1e-6);
  EXPECT_EQ(Get<std::string>("/ButtonSound", "AudioSource.clip"), "click");
  SoundScript::Instance->PressButton(1);
  EXPECT_EQ(AudioOutput::PlayingCount("click"), 0);
  EXPECT_EQ(AudioOutput::PlayingCount("coin"), 1);
}

struct SwitchCase {
  int sound;
  bool heard;
};

class SoundSwitchTest : public SceneTest<SwitchCase> {};

TEST_P(SoundSwitchTest, PlaysOnlyWhileTheSwitchIsZero) {
  KeyValueStore::Instance().SetInt("Sound", GetParam().sound);
  LoadFixture("services/fixtures/sound.json");
  Frames(1);
  SoundScript::Instance->PressButton(0);
  EXPECT_EQ(AudioOutput::Heard().size(), GetParam().heard ? 1u : 0u);
}

// Zero alone lets the sound through: 1 and 2 silence it, and so does -3, so a test for "not
// positive" would be wrong.
INSTANTIATE_TEST_SUITE_P(Switch, SoundSwitchTest,
                         testing::Values(SwitchCase{0, true}, SwitchCase{1, false},
                                         SwitchCase{-3, false}, SwitchCase{2, false}));

TEST_F(SoundScriptTest, SoundNumbersOutsideTheListAndEmptyClipsDoNothing) {
  Open();
  // Each of these numbers must be ignored without a log line, as well as without a sound.
  for (int id : {5, 3, -1, 2}) SoundScript::Instance->PressButton(id);
  EXPECT_EQ(Heard(), 0u);
  EXPECT_TRUE(Debug::Lines().empty());
}

TEST_F(SoundScriptTest, TheSceneStartedLastOwnsInstance) {
  Open();
  // Kept only to compare addresses; it must not be dereferenced after the next load, which takes
  // its scene away.
  SoundScript* first = SoundScript::Instance.get();
  Load(R"({ "objects": [ { "name": "Other", "components": [ { "type": "AudioSource" },
    { "type": "SoundScript", "soundclass": [ { "SoundClip": "coin" } ] } ] } ] })");
  EXPECT_FALSE(SoundScript::Instance);  // the old scene is gone; the new one has not started
  Frames(1);
  ASSERT_TRUE(SoundScript::Instance);
  EXPECT_NE(SoundScript::Instance.get(), first);
  SoundScript::Instance->PressButton(0);
  // The source path shows that the new scene's own AudioSource played, not one left from the
  // first.
  EXPECT_EQ(AudioOutput::Heard().back().source, "/Other");
}
