/*
 * Compares the length of each designer table with the highest index the game uses on it. Check
 * makes two passes: the first settles how many characters there are while checking the menus, the
 * second measures the gameplay and description tables against that number. Some needs are
 * constants, and others come from data in the same scene, such as the enemy vehicle indices.
 * AtLeast reports tables that are too short and accepts longer ones.
 */
#include "game/TableRules.h"

#include <algorithm>

#include "level/CutSceneScript.h"
#include "level/EndGameObjectScript.h"
#include "level/EnemyRandomCharacterSelect.h"
#include "level/EnemySelect.h"
#include "level/GameController.h"
#include "level/GamePlayCharacterSelect.h"
#include "level/LevelManager.h"
#include "menus/CharacterSelection.h"
#include "menus/LevelSelection.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Text.h"
#include "presentation/DescriptionShow.h"

namespace {
// Reports a table of `component` shorter than `needed`, saying what it is indexed by.
template <class Table>
void AtLeast(const BuiltScene& scene, const Component& component, const std::string& field,
             const Table& table, size_t needed, const std::string& indexedBy,
             DataProblems& problems) {
  if (table.size() < needed)
    problems.Add(scene.file(), component.gameObject()->Path(), field,
                 "holds " + std::to_string(table.size()) + " entries; " + indexedBy + " needs " +
                     std::to_string(needed));
}

// One matching binding is enough; a button may carry other calls beside it. The argument's type is
// tested before its number is read.
bool BindsItsLevel(const Button& button, int level) {
  for (const auto& b : button.onClick.bindings())
    if (b.call == "LevelSelection.PlayLevel" && b.hasArgument && b.argument.isNumber() &&
        b.argument.asNumber() == level)
      return true;
  return false;
}

// The three tests are independent, so one button can give three problems. The index is also the
// level number: button 4 must call PlayLevel with 4.
void CheckLevelButton(const BuiltScene& scene, const LevelSelection& screen, size_t i,
                      DataProblems& problems) {
  const Button* button = screen.Levels[i].get();
  const std::string field = "LevelSelection.Levels[" + std::to_string(i) + "]";
  if (!button) return;  // an empty entry is a reference problem
  if (!button->transform()->Find("Selecter"))
    problems.Add(scene.file(), button->gameObject()->Path(), field,
                 "the level button has no child named \"Selecter\"");
  if (!button->gameObject()->GetComponentInChildren<Text>(true))
    problems.Add(scene.file(), button->gameObject()->Path(), field,
                 "the level button has no text label for its number");
  if (!BindsItsLevel(*button, int(i)))
    problems.Add(
        scene.file(), button->gameObject()->Path(), "Button.onClick",
        "is not bound to LevelSelection.PlayLevel with its own level " + std::to_string(i));
}
}  // namespace

void TableRules::Check(const SceneSet& scenes, DataProblems& problems) {
  // The character and level counts are the selection screens'; the gameplay tables follow.
  int characters = kCharacters, levels = kLevels;
  // This pass has to finish before the next begins, because a gameplay scene may come before the
  // scene with the selection screen. A playerclass of 9 raises the need to 9 everywhere; one of 5
  // leaves it at kCharacters, 7.
  for (const BuiltScene& scene : scenes.built) {
    for (CharacterSelection* c : scene.All<CharacterSelection>())
      characters = std::max(characters, int(c->playerclass.size()));
    CheckMenus(scene, problems);
  }
  for (const BuiltScene& scene : scenes.built) {
    CheckLevel(scene, characters, levels, problems);
    CheckDescription(scene, levels, problems);
  }
}

void TableRules::CheckMenus(const BuiltScene& scene, DataProblems& problems) {
  for (CharacterSelection* c : scene.All<CharacterSelection>())
    AtLeast(scene, *c, "CharacterSelection.playerclass", c->playerclass, kCharacters,
            "unlocking all characters", problems);
  for (LevelSelection* l : scene.All<LevelSelection>()) {
    // The count must match exactly, unlike the other tables: 22 buttons would offer the two
    // mission records as levels.
    if (l->Levels.size() != size_t(kLevels))
      problems.Add(scene.file(), l->gameObject()->Path(), "LevelSelection.Levels",
                   "holds " + std::to_string(l->Levels.size()) + " level buttons; the game has " +
                       std::to_string(kLevels) + " levels (level records 20 and 21 are missions)");
    // Runs over the buttons that exist, so a table of the wrong length still has each of its
    // buttons checked.
    for (size_t i = 0; i < l->Levels.size(); ++i) CheckLevelButton(scene, *l, i, problems);
  }
}

void TableRules::CheckLevel(const BuiltScene& scene, int characters, int levels,
                            DataProblems& problems) {
  const std::string byCharacter = "one per character (" + std::to_string(characters) + ")";
  const std::string byLevel = "one per level (" + std::to_string(levels) + ")";
  for (GameController* g : scene.All<GameController>()) {
    // The need is fixed at 22, since GameController reads records 20 and 21 directly in modes 0
    // and 3.
    AtLeast(scene, *g, "GameController.levelDetail", g->levelDetail, kLevelRecords,
            "the levels and the two fixed missions (records 20 and 21)", problems);
    AtLeast(scene, *g, "GameController.vehicalclass", g->vehicalclass, size_t(characters),
            byCharacter, problems);
    // LoadRandomTask draws its index without looking at the table's size, so the table must cover
    // the whole draw.
    AtLeast(scene, *g, "GameController.Tasks", g->Tasks, kTasks, "the task offers", problems);
  }
  for (GamePlayCharacterSelect* s : scene.All<GamePlayCharacterSelect>())
    AtLeast(scene, *s, "GamePlayCharacterSelect.character", s->character, size_t(characters),
            byCharacter, problems);
  // Both needs are gathered per scene and start at 0, so a scene without the enemy components asks
  // nothing of the end cut-scene's enemy tables.
  int enemyVehicles = 0, enemyCharacter = 0;
  for (EnemySelect* e : scene.All<EnemySelect>()) {
    AtLeast(scene, *e, "EnemySelect.enemydetail", e->enemydetail, size_t(characters), byCharacter,
            problems);
    // The need is the highest Index plus one: indices 0, 3 and 2 call for 4 entries. Starting from
    // 0 keeps a negative Index from lowering it.
    for (const EnemyDetail& d : e->enemydetail)
      enemyVehicles = std::max(enemyVehicles, d.Index + 1);
  }
  for (EnemyRandomCharacterSelect* e : scene.All<EnemyRandomCharacterSelect>()) {
    // A Value of 4 needs 5 entries. A negative Value is raised to 0 first, so the conversion to
    // size_t can't turn it into a huge need.
    AtLeast(scene, *e, "EnemyRandomCharacterSelect.EnemyCharacter", e->EnemyCharacter,
            size_t(std::max(e->Value, 0)) + 1, "its Value " + std::to_string(e->Value), problems);
    enemyCharacter = std::max(enemyCharacter, e->Value + 1);
  }
  // Must follow the two loops above, which work out how many enemy vehicles and characters this
  // scene can ask for.
  for (EndGameObjectScript* e : scene.All<EndGameObjectScript>()) {
    AtLeast(scene, *e, "EndGameObjectScript.PlayerCharacter", e->PlayerCharacter,
            size_t(characters), byCharacter, problems);
    AtLeast(scene, *e, "EndGameObjectScript.PlayerVehical", e->PlayerVehical, size_t(characters),
            byCharacter, problems);
    AtLeast(scene, *e, "EndGameObjectScript.EnemyVehical", e->EnemyVehical, size_t(enemyVehicles),
            "the enemy vehicles EnemySelect names", problems);
    AtLeast(scene, *e, "EndGameObjectScript.EnemyCharacter", e->EnemyCharacter,
            size_t(enemyCharacter), "the enemy character EnemyRandomCharacterSelect shows",
            problems);
  }
  // CutSceneScript indexes this table by the current level, not by the chosen character.
  for (CutSceneScript* c : scene.All<CutSceneScript>())
    AtLeast(scene, *c, "CutSceneScript.EnemyCharacter", c->EnemyCharacter, size_t(levels), byLevel,
            problems);
  for (LevelManager* m : scene.All<LevelManager>()) {
    AtLeast(scene, *m, "LevelManager.modes", m->modes, kModes, "one per play mode", problems);
    AtLeast(scene, *m, "LevelManager.Player", m->Player, size_t(characters), byCharacter, problems);
    // Goes by the modes present, not kModes, so a short table is reported above and never read
    // past its end.
    for (size_t i = 0; i < m->modes.size(); ++i) {
      const std::string mode = "LevelManager.modes[" + std::to_string(i) + "].";
      const ModeClass& c = m->modes[i];
      AtLeast(scene, *m, mode + "NlevelClObj", c.NlevelClObj, size_t(levels), byLevel, problems);
      AtLeast(scene, *m, mode + "SpawnPoints", c.SpawnPoints, size_t(levels), byLevel, problems);
      AtLeast(scene, *m, mode + "Instructions", c.Instructions, size_t(levels), byLevel, problems);
    }
  }
}

// Takes the level count from Check, so both description tables are held to the same number as the
// level tables.
void TableRules::CheckDescription(const BuiltScene& scene, int levels, DataProblems& problems) {
  const std::string byLevel = "one per level (" + std::to_string(levels) + ")";
  for (DescriptionShow* d : scene.All<DescriptionShow>()) {
    AtLeast(scene, *d, "DescriptionShow.CutSceneObj", d->CutSceneObj, size_t(levels), byLevel,
            problems);
    AtLeast(scene, *d, "DescriptionShow.TaskArrayList", d->TaskArrayList, size_t(levels), byLevel,
            problems);
  }
}
