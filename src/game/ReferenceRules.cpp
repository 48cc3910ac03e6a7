/*
 * Walks the fields of the component types listed in kChecked, through every built scene, and
 * reports each reference that points at nothing. Check finds a component's row by its type name,
 * leaves out the fields that row excuses, and hands the others to a Walk. The Walk goes down
 * through records and lists until it meets references, and lengthens the field path at each step
 * so a problem can name one entry.
 */
#include "game/ReferenceRules.h"

#include <string_view>

namespace {
// The components whose references a scene must fill, and the references each may leave
// empty: optional ones, carried ones no operation reads, and ones found when it starts.
struct Checked {
  const char* type;
  // Compared with a component's own field names; an excused field is skipped together with
  // everything inside it.
  std::initializer_list<std::string_view> mayBeEmpty;
};
const Checked kChecked[] = {
    {"MainMenu", {"PopUpPanel"}},
    {"SettingScript", {"MusicAudioSource"}},
    {"ModeManager", {}},
    {"CharacterSelection", {}},
    {"PlayerSelection", {"PreviousButton", "NextButton"}},
    {"LevelSelection", {}},
    {"RotateCamera", {}},
    {"GDPRScript", {}},
    {"StoreManager", {}},
    {"CrossPromo", {}},
    {"GameController", {"environment"}},
    {"LevelManager", {}},
    {"EnvironmentScript", {}},
    {"GamePlayCharacterSelect", {}},
    {"EnemySelect", {}},
    {"EnemyRandomCharacterSelect", {}},
    {"CutSceneScript", {}},
    {"EndGameObjectScript", {}},
    {"DescriptionShow", {"environment"}},
    {"PeopleStopScript", {"Gun1", "Gun2"}},
    {"CameraAbleScript", {}},
    {"CoinScript", {}},
    {"LVLCompleteTrigger", {}},
    {"HelathBarS", {}},
    {"TaskBrief", {}},
    {"LevelMechanism", {}},
    {"PoliceCaught", {}},
    {"BustedSceneController", {}},
    {"AreaTrigger", {}},
};

const Checked* Find(std::string_view type) {
  for (const Checked& c : kChecked)
    if (type == c.type) return &c;
  return nullptr;
}

bool MayBeEmpty(const Checked& checked, std::string_view field) {
  for (std::string_view name : checked.mayBeEmpty)
    if (name == field) return true;
  return false;
}

class Walk {
public:
  Walk(const BuiltScene& scene, const Component& owner, DataProblems& problems)
      : scene_(scene), path_(owner.gameObject()->Path()), problems_(problems) {}

  // `where` grows with each level: the list "LevelSelection.Levels" passes
  // "LevelSelection.Levels[3]" down for its fourth entry, and that is the text a problem shows.
  void Value(const ValueType& type, void* value, const std::string& where) {
    switch (type.shape) {
      case ValueType::Shape::ObjectReference:
      case ValueType::Shape::ComponentReference:
        if (!type.target(value)) problems_.Add(scene_.file(), path_, where, "names no object");
        break;
      case ValueType::Shape::Record:
        for (const FieldInfo& f : type.record()->fields)
          if (f.address) Value(*f.type, f.address(value), where + "." + f.name);
        break;
      case ValueType::Shape::List:
        // An empty list reports nothing here; the table rules judge how long a list must be.
        for (size_t i = 0; i < type.size(value); ++i)
          Value(*type.element(), type.at(value, i), where + "[" + std::to_string(i) + "]");
        break;
      // Other shapes are not followed, so a plain value is never reported.
      default:
        break;
    }
  }

private:
  const BuiltScene& scene_;
  std::string path_;
  DataProblems& problems_;
};
}  // namespace

void ReferenceRules::Check(const SceneSet& scenes, DataProblems& problems) {
  for (const BuiltScene& scene : scenes.built)
    scene.ForEachObject([&](GameObject& o) {
      for (Component* c : o.components()) {
        const TypeInfo& type = c->type();
        const Checked* checked = Find(type.name);
        // A component without a row in the table is passed over whole, whatever its references
        // hold.
        if (!checked) continue;
        Walk walk(scene, *c, problems);
        for (const FieldInfo& f : type.fields)
          if (f.address && !MayBeEmpty(*checked, f.name))
            walk.Value(*f.type, f.address(type.cast(c)), type.name + "." + f.name);
      }
    });
}
