/*
 * Checks what a level shows and where it puts the player: characters, enemies, bystander groups,
 * the city, the briefing and the mission text. Tests either start a level with Play or load a
 * small JSON scene of their own with Load, then read the outcome back by object path. The choices
 * reach the components through shared state, such as the current player and level in GameManager,
 * the mode number and the stored level. That state therefore has to be set before the scene loads.
 */
#include <algorithm>

#include "GameplayScene.h"
#include "level/EnemyRandomCharacterSelect.h"
#include "level/EnemySelect.h"
#include "level/LevelManager.h"
#include "menus/CharacterSelection.h"
#include "platform/runtime/Random.h"

class Population : public GameplayScene {};

TEST_F(Population, OnlyTheChosenCharacterIsShownWhateverTheSceneHad) {
  // Index 2 picks the third entry, "/C". The scene starts with A and B on and C off, the exact
  // opposite of the expected result, so both hiding and showing have to happen.
  GameManager::Instance().CurrentPlayer = 2;
  Load(R"({ "objects": [
    { "name": "A" }, { "name": "B" }, { "name": "C", "active": false },
    { "name": "Select", "components": [ { "type": "GamePlayCharacterSelect", "character": [
      { "Character": "/A" }, { "Character": "/B" }, { "Character": "/C" } ] } ] } ] })");
  EXPECT_FALSE(Active("/A"));
  EXPECT_FALSE(Active("/B"));
  EXPECT_TRUE(Active("/C"));
}

TEST_F(Population, EnemyOfTheChosenCharacterAndTheEnemyCharacterOfValueAreShown) {
  Play(1, 0, 1);
  EXPECT_TRUE(Active("/Enemies/Enemy1"));
  EXPECT_FALSE(Active("/Enemies/Enemy0"));
  EXPECT_TRUE(Active("/EnemyCharacters/EC1"));
  EXPECT_FALSE(Active("/EnemyCharacters/EC0"));
  EXPECT_EQ(EnemySelect::Instance.get(), Find("/Enemies")->GetComponent<EnemySelect>());
  EXPECT_EQ(EnemyRandomCharacterSelect::Instance->Value, 1);
}

TEST_F(Population, CutSceneShowsTheLevelsEnemyAndOneBystanderGroupAtRandom) {
  Play(1, 3);
  EXPECT_TRUE(Active("/CutScene/E1"));
  EXPECT_FALSE(Active("/CutScene/E0"));
  // Active counts as 0 or 1. The draw may pick any group, so the test checks how many are shown
  // and not which.
  int shown = 0;
  for (int g = 0; g < 3; ++g) shown += Active("/CutScene/G" + std::to_string(g));
  EXPECT_EQ(shown, 1);
}

TEST_F(Population, EachBystanderGroupIsEquallyLikely) {
  // A fixed seed makes the 600 draws the same on every run, so the tolerance below cannot fail by
  // chance from one run to the next.
  Random::InitState(7);
  int counts[3] = {};
  for (int run = 0; run < 600; ++run) {
    // The scene is loaded again for every draw, which brings all groups back hidden and gives a
    // new component its own pick.
    Load(R"({ "objects": [ { "name": "G0", "active": false }, { "name": "G1", "active": false },
      { "name": "G2", "active": false }, { "name": "E", "active": false },
      { "name": "Scene", "components": [ { "type": "CutSceneScript",
        "PeopleRandom": ["/G0", "/G1", "/G2"], "EnemyCharacter": ["/E"] } ] } ] })");
    Frames(1);
    for (int g = 0; g < 3; ++g) counts[g] += Active("/G" + std::to_string(g));
  }
  EXPECT_EQ(counts[0] + counts[1] + counts[2], 600);
  // The expected share is 600 / 3 = 200. The standard deviation of one count is sqrt(600 * 1/3 *
  // 2/3), about 11.5, so 45 is almost four deviations.
  for (int c : counts) EXPECT_NEAR(c, 200, 45);
}

TEST_F(Population, ReloadingTheLevelKeepsOneCity) {
  Play(1, 0);
  Play(1, 4);
  // The roots are read after both plays, so a city left over from the first one would be counted
  // as a second.
  const auto& roots = Runtime::Get().roots();
  EXPECT_EQ(
      std::count_if(roots.begin(), roots.end(), [](GameObject* r) { return r->name == "City"; }),
      1);
  EXPECT_TRUE(Active("/City/Content"));
}

namespace {
// Mode 1 of two; three levels, each with its objective, spawn point and instruction.
const char* kLevelManagerScene = R"({ "objects": [
  { "name": "Players", "children": [ { "name": "P0" }, { "name": "P1" } ] },
  { "name": "Briefing", "active": false, "children": [
    { "name": "Text", "components": [ { "type": "Text" } ] } ] },
  { "name": "Spawns", "children": [
    { "name": "S0", "position": [1, 0, 0] }, { "name": "S1", "position": [2, 0, 0] },
    { "name": "S2", "position": [3, 0, 0], "rotation": [0, 90, 0] },
    { "name": "R0", "position": [0, 0, 10] }, { "name": "R1", "position": [0, 0, 20] },
    { "name": "R2", "position": [0, 0, 30] } ] },
  { "name": "Goals", "children": [ { "name": "O0", "active": false },
    { "name": "O1", "active": false }, { "name": "O2", "active": false } ] },
  { "name": "Manager", "components": [ { "type": "LevelManager",
    "Player": ["/Players/P0", "/Players/P1"],
    "playerSpawns": ["/Spawns/R0", "/Spawns/R1", "/Spawns/R2"],
    "instructionText": "/Briefing/Text", "panelMission": "/Briefing",
    "modes": [ { "Instructions": ["-"], "NlevelClObj": ["/Goals/O0"], "SpawnPoints": ["/Spawns/S0"] },
      { "Instructions": ["First", "Second", "Third"],
        "NlevelClObj": ["/Goals/O0", "/Goals/O1", "/Goals/O2"],
        "SpawnPoints": ["/Spawns/S0", "/Spawns/S1", "/Spawns/S2"] } ] } ] } ] })";
}  // namespace

// Keeps the stored progress apart from the level being played, so that reading the wrong one
// shows: {3, 0} must brief with "First" even though the stored level is 3.
struct LevelManagerCase {
  int unlocked;  // the stored "Level"
  int played;    // the level being played, and so the entry shown and used
  // GoogleTest finds this friend by argument-dependent lookup and uses it to name the case in
  // failure messages.
  friend void PrintTo(const LevelManagerCase& c, std::ostream* os) {
    *os << "Level " << c.unlocked << ", playing " << c.played;
  }
};

class LevelManagerTest : public GameplayScene,
                         public testing::WithParamInterface<LevelManagerCase> {
protected:
  // Everything the manager reads is set before Load. Mode 1 selects the second entry of "modes"
  // and player 1 selects "/Players/P1"; the other mode has only one level, so a wrong mode cannot
  // satisfy the cases for levels 1 and 2.
  void Start(int unlocked, int played) {
    Progress().SetLevel(unlocked);
    GameManager::Instance().CurrentLevel = played;
    ModeManager::modeNo = 1;
    CharacterSelection::CurrentPlayer = 1;
    Load(kLevelManagerScene);
    Frames(1);
  }
};

TEST_P(LevelManagerTest, BriefsAndPlacesTheChosenPlayerForTheLevelBeingPlayed) {
  const LevelManagerCase& c = GetParam();
  Start(c.unlocked, c.played);
  std::string entry = std::to_string(c.played);
  const char* texts[] = {"First", "Second", "Third"};
  EXPECT_TRUE(Active("/Briefing"));
  EXPECT_EQ(TextOf("/Briefing/Text"), texts[c.played]);
  // All three goals start hidden, so this proves that the played level's goal was turned on and
  // the others were left alone.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Active("/Goals/O" + std::to_string(i)), i == c.played);
  EXPECT_EQ(PositionOf("/Players/P1"), PositionOf("/Spawns/S" + entry));
  // P0 has no position in the scene and must stay at the origin, as only the chosen player is
  // placed.
  EXPECT_EQ(PositionOf("/Players/P0"), Vector3{});
  EXPECT_EQ(LevelManager::Instance.get(), Find("/Manager")->GetComponent<LevelManager>());

  // A respawn goes to the point of the same level.
  Set("/Manager", "LevelManager.respawnPlayer", true);
  // P0 is passed although P1 is the chosen player: the respawn moves the object it is given. The R
  // points lie along z and the S points along x, so the two lists cannot be confused.
  Call("/Manager", "LevelManager.SpawnPlayer", Value::Ref(Find("/Players/P0")));
  EXPECT_EQ(PositionOf("/Players/P0"), PositionOf("/Spawns/R" + entry));
}

// Replaying the first level once the third is unlocked shows the first; the newest level
// shows its own; a fresh game ("Level" 0) plays the first.
INSTANTIATE_TEST_SUITE_P(Levels, LevelManagerTest,
                         testing::Values(LevelManagerCase{3, 0}, LevelManagerCase{3, 2},
                                         LevelManagerCase{1, 1}, LevelManagerCase{0, 0}));

// Borrows Start for tests without a parameter. GetParam must not be called from these, because
// TEST_F supplies none.
class LevelManagerBriefing : public LevelManagerTest {};

TEST_F(LevelManagerBriefing, OpenBriefingStopsTimeAndClosingItRestartsIt) {
  Start(2, 1);
  // The briefing opened by itself at the start, so the first step is to close it.
  Call("/Manager", "LevelManager.btnCloseBriefing");
  EXPECT_FALSE(Active("/Briefing"));
  EXPECT_EQ(Time::timeScale, 1.0f);
  Call("/Manager", "LevelManager.btnOpenBriefing");
  EXPECT_TRUE(Active("/Briefing"));
  EXPECT_EQ(Time::timeScale, 0.0f);
  Call("/Manager", "LevelManager.btnCloseBriefing");
  EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(LevelManagerBriefing, SpawnPlayerDoesNothingWithoutRespawnOrWithoutAPlayer) {
  Start(2, 1);
  // respawnPlayer has not been set yet, so the call must leave P0 at the origin.
  Call("/Manager", "LevelManager.SpawnPlayer", Value::Ref(Find("/Players/P0")));
  EXPECT_EQ(PositionOf("/Players/P0"), Vector3{});
  Set("/Manager", "LevelManager.respawnPlayer", true);
  // The reference is taken before the object is destroyed, so that the call below can be made for
  // a player that no longer exists.
  ObjectRef<GameObject> gone = Find("/Players/P0");
  DestroyImmediate(Find("/Players/P0"));
  Call("/Manager", "LevelManager.SpawnPlayer", Value::Ref(gone.get()));
  Call("/Manager", "LevelManager.SpawnPlayer");
  EXPECT_EQ(PositionOf("/Players/P1"), PositionOf("/Spawns/S1"));
}

// Pairs a stored level with its text. Levels count from 1 and the list from 0, so level 3 shows
// entry 2, "Reach the port"; level 0 shows entry 0 as well, not entry -1.
struct MissionCase {
  int level;
  std::string shown;
  friend void PrintTo(const MissionCase& c, std::ostream* os) { *os << "Level " << c.level; }
};

class MissionUITest : public GameplayScene, public testing::WithParamInterface<MissionCase> {};

TEST_P(MissionUITest, ShowsTheMissionOfTheUnlockedLevel) {
  Progress().SetLevel(GetParam().level);
  Load(R"({ "objects": [ { "name": "Panel", "active": false, "children": [
    { "name": "Text", "components": [ { "type": "Text" } ] } ] },
    { "name": "Missions", "components": [ { "type": "MissionUI", "txtMission": "/Panel/Text",
      "panelMission": "/Panel", "missions": ["Find the car", "Lose the police", "Reach the port"] } ] } ] })");
  Frames(1);
  EXPECT_TRUE(Active("/Panel"));
  EXPECT_EQ(TextOf("/Panel/Text"), GetParam().shown);
  // A value that neither stopping (0) nor restarting (1) would leave behind, so finding it again
  // shows that this briefing, unlike LevelManager's, does not touch the time scale.
  Time::timeScale = 0.5f;
  Call("/Missions", "MissionUI.btnCloseBriefing");
  EXPECT_FALSE(Active("/Panel"));
  Call("/Missions", "MissionUI.btnOpenBriefing");
  EXPECT_TRUE(Active("/Panel"));
  EXPECT_EQ(Time::timeScale, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, MissionUITest,
                         testing::Values(MissionCase{3, "Reach the port"},
                                         MissionCase{1, "Find the car"},
                                         MissionCase{0, "Find the car"}));
