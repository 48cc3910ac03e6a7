/*
 * Checks that scene names lead to scenes and that those scenes hold what the code expects of them.
 * The names come from three places: the fixed table below, the two scene settings and the fields
 * of the menu components. Existence and content are checked separately, so a missing scene is
 * reported as missing and then skipped by the content checks. The last check covers objects that
 * are looked up at run time: the services of the first scene and the tagged city.
 */
#include "game/SceneGraphRules.h"

#include "level/EnvironmentScript.h"
#include "menus/CharacterSelection.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "platform/runtime/Settings.h"
#include "services/GDPRScript.h"

namespace {
// Joined to the parent of the scenes folder to give problems a file name; the values themselves
// come from Settings.
const char* kSettingsFile = "settings.json";

// The scenes the code loads by these names, and the screen each must hold.
struct FixedScene {
  const char* name;
  // A component type name, even where it looks like a scene: "SampleScene" must hold a component
  // called "LoadingScene".
  const char* screen;
};
constexpr FixedScene kFixedScenes[] = {
    {"SplashScene", "Splash"},
    {"SampleScene", "LoadingScene"},
    {"MainMenu", "MainMenu"},
    {"CharacterSelection", "CharacterSelection"},
    {"LevelSelection", "LevelSelection"},
    {"LoadingScene", "LoadingScript"},
    {"GamePlay", "DescriptionShow"},
    {"GamePlayMain", "GameController"},
};

// A string field of a screen that names a scene, as scene files write it.
void CheckSceneName(const SceneSet& scenes, const BuiltScene& scene, const Component& screen,
                    const std::string& field, const std::string& value, DataProblems& problems) {
  // The form is tested before the lookup, so a value yields one problem at most from here: either
  // it is malformed or no such scene exists.
  if (!Runtime::IsPlainName(value)) {
    problems.Add(scene.file(), screen.gameObject()->Path(), field,
                 "\"" + value + "\" is not a plain scene name");
  } else if (!scenes.Exists(value)) {
    problems.Add(scene.file(), screen.gameObject()->Path(), field,
                 "no scene \"" + value + "\" in " + scenes.folder.string());
  }
}
}  // namespace

// The four checks don't depend on each other's results; their order sets the order in which
// problems are listed.
void SceneGraphRules::Check(const SceneSet& scenes, DataProblems& problems) {
  CheckSettings(scenes, problems);
  CheckSceneFields(scenes, problems);
  CheckScreens(scenes, problems);
  CheckPersistentObjects(scenes, problems);
}

void SceneGraphRules::CheckSettings(const SceneSet& scenes, DataProblems& problems) {
  // With scenes in "data/scenes" this gives "data/settings.json".
  const std::string file = (scenes.folder.parent_path() / kSettingsFile).string();
  for (const char* setting : {"scenes.first", "scenes.modeSelection"}) {
    std::string name = Settings::GetString(setting);
    // An empty name gets its own message, since "no scene" followed by empty quotes would tell the
    // reader little.
    if (name.empty()) {
      problems.Add(file, "", setting, "names no scene");
    } else if (!Runtime::IsPlainName(name) || !scenes.Exists(name)) {
      problems.Add(file, "", setting, "no scene \"" + name + "\" in " + scenes.folder.string());
    }
  }
  // A missing fixed scene is reported against the file it would have, because there is no built
  // scene to name.
  for (const FixedScene& fixed : kFixedScenes)
    if (!scenes.Exists(fixed.name))
      problems.Add(scenes.FileOf(fixed.name), "", "",
                   "missing: the game loads the scene \"" + std::string(fixed.name) + "\" by name");
}

void SceneGraphRules::CheckSceneFields(const SceneSet& scenes, DataProblems& problems) {
  const std::string modeSelection = Settings::GetString("scenes.modeSelection");
  for (const BuiltScene& scene : scenes.built) {
    for (MainMenu* menu : scene.All<MainMenu>()) {
      CheckSceneName(scenes, scene, *menu, "MainMenu.NextSceneName", menu->NextSceneName, problems);
      // This comparison is separate from the existence check, so a name that is both unknown and
      // different from the setting gives two problems.
      if (menu->NextSceneName != modeSelection)
        problems.Add(scene.file(), menu->gameObject()->Path(), "MainMenu.NextSceneName",
                     "\"" + menu->NextSceneName + "\" is not the mode selection scene \"" +
                         modeSelection + "\" (setting scenes.modeSelection)");
    }
    for (CharacterSelection* c : scene.All<CharacterSelection>()) {
      CheckSceneName(scenes, scene, *c, "CharacterSelection.NextSceneName", c->NextSceneName,
                     problems);
      CheckSceneName(scenes, scene, *c, "CharacterSelection.PreviousSceneName",
                     c->PreviousSceneName, problems);
    }
    for (LevelSelection* l : scene.All<LevelSelection>()) {
      CheckSceneName(scenes, scene, *l, "LevelSelection.NextSceneName", l->NextSceneName, problems);
      CheckSceneName(scenes, scene, *l, "LevelSelection.PreviousSceneName", l->PreviousSceneName,
                     problems);
    }
    for (GDPRScript* g : scene.All<GDPRScript>())
      CheckSceneName(scenes, scene, *g, "GDPRScript.SplashScreen", g->SplashScreen, problems);
  }
}

void SceneGraphRules::CheckScreens(const SceneSet& scenes, DataProblems& problems) {
  auto require = [&](const std::string& name, const char* screen) {
    // Find gives null for a scene that isn't there. CheckSettings has already reported that, so
    // `require` stays silent.
    const BuiltScene* scene = scenes.Find(name);
    if (scene && !scene->Holds(screen))
      problems.Add(scene->file(), "", "",
                   "holds no " + std::string(screen) + ", which this scene is loaded for");
  };
  for (const FixedScene& fixed : kFixedScenes) require(fixed.name, fixed.screen);
  // These two scenes take their names from settings, so they can't stand in the fixed table with
  // the others.
  require(Settings::GetString("scenes.first"), "GDPRScript");
  require(Settings::GetString("scenes.modeSelection"), "ModeManager");
}

void SceneGraphRules::CheckPersistentObjects(const SceneSet& scenes, DataProblems& problems) {
  // The facade and the shop keep their objects from the first scene on; every later screen
  // reaches them through their Instance references.
  const std::string first = Settings::GetString("scenes.first");
  // As in CheckScreens, a missing first scene is left to CheckSettings; each absent service is
  // reported by itself.
  if (const BuiltScene* scene = scenes.Find(first))
    for (const char* service : {"MediationSdk", "StoreManager"})
      if (!scene->Holds(service))
        problems.Add(scene->file(), "", "",
                     "holds no " + std::string(service) +
                         ": the first scene brings the services every later scene uses");
  // The description screen and the level find the city by its tag when they start.
  for (const BuiltScene& scene : scenes.built) {
    // Scenes with neither component don't look the city up, so they may go without one.
    if (!scene.Holds("DescriptionShow") && !scene.Holds("GameController")) continue;
    bool city = false;
    scene.ForEachObject([&](GameObject& o) {
      // Tag and script must sit on the same object. Once one is found, `city` stays true and later
      // objects are not tested.
      city = city || (o.CompareTag("Environment") && o.GetComponent<EnvironmentScript>());
    });
    if (!city)
      problems.Add(scene.file(), "", "",
                   "holds no object tagged \"Environment\" with an EnvironmentScript");
  }
}
