#include "menus/ModeManager.h"
#include "platform/media/AudioOutput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactDispatcher.h"
#include "platform/runtime/Transform.h"
#include "progress/GameManager.h"
#include "support/SceneTest.h"

// The shipped pursuits, played in the shipped level with its whole city and traffic: the
// opening, the capture and the level's end. Each plays about 28 s of game time in the 2 km
// city: 11 CPU-seconds in a debug build, 29 under the sanitizers (a busy machine).
class PursuitLevelsTest : public SceneTestBase {
protected:
  void Open(int mode, int level) {
    LoadFixture("menus/fixtures/services.json");
    Frames(2);
    ModeManager::modeNo = mode;
    GameManager::Instance().CurrentLevel = level;
    GameManager::Instance().CurrentPlayer = 0;
    ASSERT_TRUE(Runtime::Get().LoadScene("GamePlayMain").empty());
    Frames(2);
    root_ = "/Pursuits/Pursuit" + std::to_string(mode == 3 ? 21 : level);
  }
  // The briefing read and closed; the opening begins.
  void CloseTheBriefing() {
    Advance(4);
    Press("/Canvas/DescriptionPanel/StartGameButton");
    Press("/Canvas/MissionPanel/Close");
    Frames(2);
  }
  // Past the opening: the chase has begun.
  void ToTheChase() {
    CloseTheBriefing();
    Advance(8.2);
  }
  std::string P(const std::string& part) const { return root_ + "/" + part; }
  Transform* T(const std::string& path) { return Find(path)->transform(); }
  // Puts the police motorbike `back` metres behind the thief, facing its way, standing.
  void RideUpBehind(float back) {
    Transform* thief = T(P("Thief"));
    Set(P("PoliceBike"), "Transform.position", thief->position() - thief->forward() * back);
    Set(P("PoliceBike"), "Transform.rotation", thief->rotation().eulerAngles());
    Set(P("PoliceBike"), "Rigidbody.velocity", Vector3{});
  }
  bool PoliceStopped() {
    return Get<bool>(P("PoliceBike"), "Rigidbody.freezeAll") &&
           !Get<bool>(P("PoliceBike"), "MotorbikeController.activeControl");
  }
  std::string Busted() {
    return Get<ObjectRef<GameObject>>(root_ + "/Opening", "BustedSceneController.BustedScene")
        ->Path();
  }
  float Fill() { return Get<float>("/Pursuits/Screen/CaptureBar", "Image.fillAmount"); }
  bool BarShown() { return Active("/Pursuits/Screen/CaptureBar"); }
  void Touch(bool touching) {
    Collider* catcher = Find(P("PoliceBike/Catcher"))->GetComponent<Collider>();
    Collider* thief = Find(P("Thief"))->GetComponent<Collider>();
    if (touching) {
      ContactDispatcher::Get().BeginTouch(catcher, thief);
    } else {
      ContactDispatcher::Get().EndTouch(catcher, thief);
    }
  }
  static bool SirenHeard(const std::string& bike) {
    return AudioOutput::Voices().count(bike + "#siren") > 0;
  }
  std::string root_;
};

TEST_F(PursuitLevelsTest, AMotorbikeThiefIsCaughtAtTheFirstTouchAndTheLevelCompletes) {
  Open(1, 4);
  // The robbery waits behind the briefing; then its message types out, and the character's
  // own car is put away.
  EXPECT_TRUE(Active(P("Robbery")));
  Advance(5);
  EXPECT_FALSE(Active("/Pursuits/Screen/MessagePanel"));
  CloseTheBriefing();
  EXPECT_TRUE(Active("/Pursuits/Screen/MessagePanel"));
  EXPECT_FALSE(Active("/Vehicles/Car0"));
  EXPECT_FALSE(Active("/Canvas/Controls0"));
  EXPECT_FALSE(Active(P("PoliceBike")));
  Advance(8.2);
  EXPECT_FALSE(Active(P("Robbery")));
  EXPECT_TRUE(Active(P("PoliceBike")));
  EXPECT_TRUE(Active("/Canvas/BikeControls"));
  EXPECT_EQ(
      Get<ObjectRef<Transform>>(P("PoliceBike/Body/ThiefPointer"), "LookAtTarget.Target").get(),
      T(P("Thief")));
  EXPECT_EQ(Get<ObjectRef<Transform>>("/MiniMap", "MiniMap.target").get(), T(P("PoliceBike")));
  Advance(1);
  EXPECT_TRUE(SirenHeard(P("PoliceBike")));
  Vector3 fled = T(P("Thief"))->position();
  EXPECT_GT(Vector3::Distance(fled, T(P("PoliceBike"))->position()), 30);

  RideUpBehind(2.5);
  Frames(3);
  EXPECT_TRUE(PoliceStopped());
  EXPECT_EQ(Get<float>(P("Thief"), "SplineMover.speed"), 0);
  EXPECT_FALSE(BarShown());
  Frames(1);
  EXPECT_FALSE(SirenHeard(P("PoliceBike")));
  std::string area = Busted();
  Advance(2.1);
  EXPECT_TRUE(Active(area));
  EXPECT_TRUE(Active(area + "/Rider"));
  EXPECT_FALSE(Active(P("PoliceBike")));
  EXPECT_FALSE(Active(P("Thief")));
  // Six seconds of cut-scene, then the level controller's own completion begins.
  Advance(5.8);
  EXPECT_FALSE(Get<bool>("/Level", "GameController.DieCheck"));
  Advance(0.3);
  EXPECT_TRUE(Get<bool>("/Level", "GameController.DieCheck"));
}

TEST_F(PursuitLevelsTest, ACarThiefEscapingEmptiesTheBarAndIsBustedWhereItLastFled) {
  Open(1, 11);
  ToTheChase();
  Advance(1);
  EXPECT_GT(Get<float>(P("Thief"), "CarPhysicsController.currentSpeed"), 5);
  // The thief flees into another area of the city: its busted cut-scene is the one shown.
  std::string away = Busted() == "/Pursuits/Areas/NorthEast/CarBusted" ? "SouthWest" : "NorthEast";
  Vector3 kerb = T("/Pursuits/Areas/" + away + "/CarBusted/Robbers/Vehicle")->position();
  Set(P("Thief"), "Transform.position", kerb + Vector3{0, 0.3f, 0});
  Set(P("Thief"), "Rigidbody.velocity", Vector3{});
  Frames(3);
  EXPECT_EQ(Busted(), "/Pursuits/Areas/" + away + "/CarBusted");

  Touch(true);
  Advance(1);
  EXPECT_TRUE(BarShown());
  EXPECT_NEAR(Fill(), 0.5, 0.03);
  Touch(false);
  Frames(2);
  EXPECT_FALSE(BarShown());
  EXPECT_EQ(Fill(), 0);
  EXPECT_FALSE(PoliceStopped());

  Touch(true);
  Advance(2.1);
  EXPECT_TRUE(PoliceStopped());
  EXPECT_EQ(Get<std::string>(P("Thief"), "GameObject.tag"), "Untagged");
  EXPECT_FALSE(Get<bool>(P("Thief"), "AiCarDriver.isActive"));
  Advance(2);
  EXPECT_TRUE(Active("/Pursuits/Areas/" + away + "/CarBusted/Robbers"));
  EXPECT_FALSE(Active("/Pursuits/Areas/" + away + "/CarBusted/Boss"));
  // Six seconds of cut-scene, then the level controller's completion begins.
  Advance(5.8);
  EXPECT_FALSE(Get<bool>("/Level", "GameController.DieCheck"));
  Advance(0.3);
  EXPECT_TRUE(Get<bool>("/Level", "GameController.DieCheck"));
}
