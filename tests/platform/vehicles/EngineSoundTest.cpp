#include "platform/media/AudioOutput.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/storage/KeyValueStore.h"
#include "support/SceneTest.h"

// A vehicle's engine voice: it sounds while the vehicle is shown, falls silent when the game
// is paused or sounds are switched off, and its tyres squeal when it slides sideways; a police
// vehicle's siren sounds with it.
class EngineSoundTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    Load(R"({ "objects": [ { "name": "Van", "components": [
      { "type": "EngineSound", "kind": "bus", "siren": true } ] } ] })");
    Frames(1);
  }
  static const Voice* Heard(const std::string& voice) {
    auto it = AudioOutput::Voices().find(voice);
    return it == AudioOutput::Voices().end() ? nullptr : &it->second;
  }
};

TEST_F(EngineSoundTest, SoundsWhileShownAndFollowsTheSettings) {
  ASSERT_NE(Heard("/Van"), nullptr);
  EXPECT_EQ(Heard("/Van")->kind, "bus");
  EXPECT_GT(Heard("/Van")->volume, 0);
  EXPECT_GT(Heard("/Van#siren")->volume, 0);
  Time::timeScale = 0;  // paused
  Frames(1);
  EXPECT_EQ(Heard("/Van")->volume, 0);
  EXPECT_EQ(Heard("/Van#siren")->volume, 0);
  Time::timeScale = 1;
  KeyValueStore::Instance().SetInt("Sound", 1);  // sounds off
  Frames(1);
  EXPECT_EQ(Heard("/Van")->volume, 0);
  KeyValueStore::Instance().SetInt("Sound", 0);
  Frames(1);
  EXPECT_GT(Heard("/Van")->volume, 0);
  Find("/Van")->SetActive(false);
  EXPECT_EQ(Heard("/Van"), nullptr);
  EXPECT_EQ(Heard("/Van#squeal"), nullptr);
  EXPECT_EQ(Heard("/Van#siren"), nullptr);
}

TEST_F(EngineSoundTest, TheSirenStopsWhenSwitchedOffAndTheEngineRunsOn) {
  Set("/Van", "EngineSound.siren", false);
  Frames(1);
  EXPECT_EQ(Heard("/Van#siren"), nullptr);
  EXPECT_GT(Heard("/Van")->volume, 0);
  Set("/Van", "EngineSound.siren", true);
  Frames(1);
  EXPECT_GT(Heard("/Van#siren")->volume, 0);
}

TEST_F(EngineSoundTest, TyresSquealOnASlideNotOnTheStraight) {
  Transform* van = Find("/Van")->transform();
  for (Vector3 step : {Vector3{0, 0, 0.3f}, Vector3{0.3f, 0, 0}}) {  // 18 m/s ahead, then sideways
    for (int frame = 0; frame < 10; ++frame) {
      van->setPosition(van->position() + step);
      Frames(1);
    }
    bool sideways = step.x > 0;
    EXPECT_EQ(Heard("/Van#squeal")->volume > 0, sideways)
        << "moving " << (sideways ? "sideways" : "ahead");
  }
  EXPECT_NEAR(Get<float>("/Van", "EngineSound.slip"), 18, 0.1f);
}

// Traffic's engines: of the five cars only the three nearest the player's car are heard, the
// nearer the louder, and none beyond earshot.
TEST_F(EngineSoundTest, OnlyTheNearestFewTrafficEnginesAreHeard) {
  std::string cars;
  for (int n = 0; n < 5; ++n)
    cars += R"(, { "name": "T)" + std::to_string(n) + R"(", "position": [0, 0, )" +
            std::to_string(10 + 10 * n) + R"(], "components": [ { "type": "SplineMover",
      "speed": 0 }, { "type": "EngineSound", "nearest": 3, "hearingRange": 45 } ] })";
  Load(R"({ "objects": [ { "name": "Player", "components": [
      { "type": "CarPhysicsController" } ] })" +
       cars + "] }");
  Frames(2);
  for (int n = 0; n < 3; ++n) ASSERT_NE(Heard("/T" + std::to_string(n)), nullptr) << n;
  EXPECT_GT(Heard("/T0")->volume, Heard("/T1")->volume);
  EXPECT_GT(Heard("/T1")->volume, Heard("/T2")->volume);
  EXPECT_EQ(Heard("/T3"), nullptr);
  EXPECT_EQ(Heard("/T4"), nullptr);
  // The player drives off past them: the far ones fall silent, the last ones come in.
  Set("/Player", "Transform.position", Vector3{0, 0, 58});
  Frames(1);
  EXPECT_EQ(Heard("/T0"), nullptr);  // 48 m behind: out of earshot
  EXPECT_NE(Heard("/T4"), nullptr);
  EXPECT_NE(Heard("/T3"), nullptr);
}
