/*
 * Builds two fixture scenes and a road network, runs the level rules and the reference rules over
 * them, and joins the problems into one string for the tests to search. SetUp does all the work:
 * roads first, then scenes, then the checks that need both. One test demands a phrase for each
 * broken record, the other that the sound parts go unmentioned. Because both search the same
 * report, the phrases have to be exact enough not to match a neighbour's line.
 */
#include <fstream>
#include <optional>
#include <sstream>

#include "game/LevelRules.h"
#include "game/ReferenceRules.h"
#include "platform/runtime/SceneBuilder.h"
#include "support/SceneTest.h"

// The level rules over a block of four streets: the first level is sound, each other one is
// broken in one way, and each broken way is reported with what and where.
class LevelRulesTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    const auto dir = TestsDir() / "game/fixtures/levels";
    std::ifstream in(dir / "roads.json");
    std::stringstream text;
    text << in.rdbuf();
    // The network is held in an optional because it can only be made here, once the file has been
    // read.
    roads_.emplace(RoadNetwork::Parse(text.str(), "roads.json"));
    for (const char* scene : {"GamePlayMain", "GamePlay"}) {
      std::vector<LoadError> errors;
      auto file = dir / (std::string(scene) + ".json");
      auto roots = SceneBuilder(Runtime::Get()).BuildScene(file, errors);
      // A scene that fails to build ends SetUp at once, so the rules never run over half a set;
      // the first error is read only when there is one.
      ASSERT_TRUE(errors.empty()) << errors.front().ToString();
      scenes_.built.emplace_back(scene, file, std::move(roots));
    }
    // The two rule sets report into separate lists, so that the references can be filtered while
    // the level problems are all kept.
    DataProblems problems, references;
    LevelRules::Check(scenes_, *roads_, problems);
    for (const LoadError& p : problems.all()) report_ += p.ToString() + "\n";
    // The fixture's controller binds none of its panels: of the references, only the level
    // content's count here.
    ReferenceRules::Check(scenes_, references);
    // Only objects below /Levels/ pass, such as the coin script with its empty reference.
    for (const LoadError& p : references.all())
      if (p.objectPath.starts_with("/Levels/")) report_ += p.ToString() + "\n";
  }
  void TearDown() override {
    // The built objects are let go before the base takes its own set-up down.
    scenes_.built.clear();
    SceneTestBase::TearDown();
  }
  bool Reports(const std::string& text) const { return report_.find(text) != std::string::npos; }

  std::optional<RoadNetwork> roads_;
  SceneSet scenes_;
  std::string report_;
};

// The figures can be checked by hand. From z = 100 to a lane 3.5 m off the axis is 96.5 m, and the
// cut-scene at (600, 0, 0) lies 500 m and 100 m from the start at (100, 0, 100), the root of
// 260000, or 509.9 m. The countdown's phrase stops before the route's length, so that figure is
// left open.
TEST_F(LevelRulesTest, ReportsEachBrokenLevelWithWhatAndWhere) {
  for (const char* text : {
           "/Spawns/OffRoad: GameController.levelDetail[1].PlayerSpawnPoint: record 1: the "
           "spawn at (100.0, 0.0, 100.0) stands 96.5 m off the nearest lane",
           "/Spawns/Backwards: GameController.levelDetail[2].PlayerSpawnPoint: record 2: the "
           "spawn at (50.0, 0.0, -3.5) faces 180 degrees away from its lane A>B",
           "/Levels/FarGoal/Goal: GameController.levelDetail[3].LevelObj: record 3: the goal at "
           "(100.0, 1.0, 100.0) lies 96.5 m off the nearest lane, beyond the 1.0 m its volume "
           "reaches",
           "/Levels/CutOff/Goal: GameController.levelDetail[4].LevelObj: record 4: the goal at "
           "(600.0, 1.0, -3.5): no road leads there from record 4's spawn",
           "/Levels/Walled/Coin: GameController.levelDetail[5].LevelObj: record 5: the coin at "
           "(120.0, 0.0, -3.5) stands inside the solid /City/Wall",
           "/Level: GameController.levelDetail[6].Time: record 6: the countdown of 18 s is less "
           "than 1.2 x the",
           "/Levels/CoinsOnly: GameController.levelDetail[7].LevelObj: record 7: its content "
           "holds no goal, gang car or thief to catch",
           "/Levels/Flooded/Goal: GameController.levelDetail[8].LevelObj: record 8: the goal at "
           "(196.5, 1.0, -150.0): no road leads there from record 8's spawn at (50.0, 0.0, -3.5) "
           "without crossing water",
           "/Tasks/Task1/Goal: GameController.Tasks[1]: task 1's goal at (650.0, 1.0, 3.5): no "
           "road leads there from record 0's spawn",
           "/Missions: LevelManager.modes[1].NlevelClObj[1]: level 1 shows /Levels/CutOff, but "
           "the controller starts record 1's content /Levels/L0",
           "/Missions: LevelManager.modes[1].SpawnPoints[2]: level 2 puts the player at (100.0, "
           "0.0, 100.0), but the controller at (50.0, 0.0, -3.5) (/Spawns/Backwards)",
           "/Levels/Walled/Coin: CoinScript.coin: names no object",
           "GamePlay.json: /Screen: DescriptionShow.CutSceneObj[1]: record 1's cut-scene "
           "/Cuts/Elsewhere plays at (600.0, 0.0, 0.0), 509.9 m from where the level starts "
           "(/Spawns/OffRoad at (100.0, 0.0, 100.0))",
           "GamePlay.json: /Screen: DescriptionShow.CutSceneObj[2]: record 2's cut-scene "
           "/Cuts/OnTheVerge: its actor stops at (60.0, 1.0, 10.0), with no pavement within "
           "8.0 m: the hold-up plays on open ground",
       })
    EXPECT_TRUE(Reports(text)) << text << "\n" << report_;
}

// Record 0 is the sound level. Record 6 is broken in its countdown alone, so its LevelObj must not
// appear either, and no problem may mention RevivePosition for any record.
TEST_F(LevelRulesTest, LeavesTheSoundLevelAlone) {
  // The leading colon and closing slash in \": /Levels/L0/\" matter: the mission problem of the
  // other test ends in /Levels/L0 and would match without them.
  for (const char* text : {"levelDetail[0]", ": /Levels/L0/", "Tasks[0]", "NlevelClObj[0]",
                           "SpawnPoints[0]", "RevivePosition", "[6].LevelObj", "CutSceneObj[0]"})
    EXPECT_FALSE(Reports(text)) << text << "\n" << report_;
}
