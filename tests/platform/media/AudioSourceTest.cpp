/*
 * Drives AudioSource components in a loaded scene and judges them by the log and the playing
 * counts of AudioOutput. The fixture's engine sound starts on awake, so it is already the first
 * entry in Heard when a test begins, and the expected counts include it. Time moves only through
 * Advance and Frames, which is why the moments at which sounds end can be checked exactly.
 */
#include "platform/media/AudioOutput.h"
#include "platform/media/AudioSource.h"
#include "platform/runtime/Asset.h"
#include "support/SceneTest.h"

// "click" is a 0.08 s tone (data/assets.json); "menuMusic" 24 s.
class AudioSourceTest : public SceneTestBase {
protected:
  // The base must be set up before anything is loaded. The one frame afterwards lets objects that
  // play on awake start.
  void SetUp() override {
    SceneTestBase::SetUp();
    LoadFixture("platform/media/fixtures/audio.json");
    Frames(1);
  }
  AudioSource* Source(const std::string& path) { return Find(path)->GetComponent<AudioSource>(); }
  static AudioClip* Clip(const char* name) {
    return static_cast<AudioClip*>(Assets::Find(AudioClip::kKind, name));
  }
};

TEST_F(AudioSourceTest, PlayRunsForTheClipsLengthAndRestartsFromTheBeginning) {
  // The first click starts at 0 and is cut off at 0.05. The second would end at 0.05 + 0.08 =
  // 0.13, so it still sounds at 0.10 and is over at 0.15.
  Call("/Music", "AudioSource.Play");
  EXPECT_TRUE(Get<bool>("/Music", "AudioSource.isPlaying"));
  Advance(0.05);
  Call("/Music", "AudioSource.Play");  // cuts off the first sound
  EXPECT_EQ(AudioOutput::PlayingCount("click"), 1);
  Advance(0.05);
  EXPECT_TRUE(Get<bool>("/Music", "AudioSource.isPlaying"));
  Advance(0.05);
  EXPECT_FALSE(Get<bool>("/Music", "AudioSource.isPlaying"));
  const auto& heard = AudioOutput::Heard();
  ASSERT_EQ(heard.size(), 3u);  // the engine, then two clicks
  EXPECT_EQ(heard[1].clip, "click");
  EXPECT_EQ(heard[1].source, "/Music");
  EXPECT_NEAR(heard[1].stop - heard[1].start, 0.05, 1e-6);
  // A negative stop means the sound was not cut off: this one ran out by itself.
  EXPECT_LT(heard[2].stop, 0);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedOrItsObjectIsHidden) {
  EXPECT_TRUE(Get<bool>("/Engine", "AudioSource.isPlaying"));  // played on awake
  Advance(30);
  EXPECT_TRUE(Get<bool>("/Engine", "AudioSource.isPlaying"));
  Find("/Engine")->SetActive(false);
  EXPECT_FALSE(Source("/Engine")->isPlaying());
  Find("/Engine")->SetActive(true);  // plays on awake again
  Call("/Engine", "AudioSource.Stop");
  EXPECT_FALSE(Get<bool>("/Engine", "AudioSource.isPlaying"));
  EXPECT_EQ(AudioOutput::PlayingCount("menuMusic"), 0);
  // One entry for each time the engine started. Stopped sounds stay in the log, though they no
  // longer count as playing.
  ASSERT_EQ(AudioOutput::Heard().size(), 2u);
  EXPECT_TRUE(AudioOutput::Heard()[0].loop);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAreNotTheSourcesOwnSound) {
  AudioSource* music = Source("/Music");
  music->PlayOneShot(Clip("click"));
  music->PlayOneShot(Clip("click"));
  EXPECT_EQ(AudioOutput::PlayingCount("click"), 2);
  EXPECT_FALSE(music->isPlaying());
  // Stop ends the source's own sound and leaves its one-shots running, so the count below stays at
  // two.
  music->Stop();
  EXPECT_EQ(AudioOutput::PlayingCount("click"), 2);
  EXPECT_TRUE(AudioOutput::Heard().back().oneShot);
}

TEST_F(AudioSourceTest, WithoutAClipNothingIsHeard) {
  Call("/Mute", "AudioSource.Play");
  // A null clip is ignored and leaves no entry in the log.
  Source("/Mute")->PlayOneShot(nullptr);
  EXPECT_FALSE(Get<bool>("/Mute", "AudioSource.isPlaying"));
  EXPECT_EQ(AudioOutput::Heard().size(), 1u);  // only the engine
}

TEST_F(AudioSourceTest, ARestartForgetsWhatWasHeard) {
  Call("/Music", "AudioSource.Play");
  // Besides the click, the engine's entry from the set-up has to go too.
  Runtime::Get().UnloadAll();
  EXPECT_TRUE(AudioOutput::Heard().empty());
}

TEST_F(AudioSourceTest, AnUnknownClipIsALoadErrorNamingTheField) {
  // The clip name is misspelt on purpose. TryLoad hands the errors back, so the test can check the
  // object path and the field separately from the message.
  auto errors = TryLoad(R"({ "objects": [ { "name": "S", "components": [
    { "type": "AudioSource", "clip": "clik" } ] } ] })");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].objectPath, "/S");
  EXPECT_EQ(errors[0].field, "AudioSource.clip");
  EXPECT_NE(errors[0].message.find("unknown audio clip 'clik'"), std::string::npos);
}
