/*
 * Checks the controls of built scenes and adds what it finds to the problem list, without stopping
 * at the first. Bindings are checked on each component through its type's field table, so a call
 * list is found whatever component declares it; the button sound is then checked once per scene.
 */
#include "game/ControlRules.h"

#include "platform/runtime/CallList.h"
#include "platform/ui/Button.h"
#include "services/SoundScript.h"

namespace {
// The screens whose operations play the button sound.
constexpr const char* kClickingScreens[] = {"MainMenu", "SettingScript", "CharacterSelection",
                                            "LevelSelection", "GameController"};
}  // namespace

void ControlRules::Check(const SceneSet& scenes, DataProblems& problems) {
  for (const BuiltScene& scene : scenes.built) {
    scene.ForEachObject([&](GameObject& o) {
      for (Component* c : o.components()) CheckBindings(scene, *c, problems);
    });
    CheckButtonSound(scene, problems);
  }
}

void ControlRules::CheckBindings(const BuiltScene& scene, Component& component,
                                 DataProblems& problems) {
  const TypeInfo& type = component.type();
  void* self = type.cast(&component);
  for (const FieldInfo& field : type.fields) {
    if (field.type != &ValueTypeOf<CallList>() || !field.address) continue;
    const auto& calls = static_cast<const CallList*>(field.address(self))->bindings();
    const std::string where = type.name + "." + field.name;
    const std::string path = component.gameObject()->Path();
    // Only a button must have a binding; an empty call list on another component passes.
    if (calls.empty() && dynamic_cast<Button*>(&component))
      problems.Add(scene.file(), path, where, "the control is bound to nothing");
    // The index tells apart the bindings of one field: the second is reported with [1] after the
    // field name.
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i].method->argument && !calls[i].hasArgument)
        problems.Add(scene.file(), path, where + "[" + std::to_string(i) + "]",
                     "'" + calls[i].call + "' takes an argument: give it an \"arg\"");
  }
}

void ControlRules::CheckButtonSound(const BuiltScene& scene, DataProblems& problems) {
  const char* clicking = nullptr;
  // The first match in list order is kept, and it is the one the message names.
  for (const char* screen : kClickingScreens)
    if (!clicking && scene.Holds(screen)) clicking = screen;
  // A scene with none of these screens needs no sound player.
  if (!clicking) return;
  // Every caller plays sound number 0.
  for (SoundScript* sound : scene.All<SoundScript>())
    if (!sound->soundclass.empty() && sound->soundclass[0].SoundClip) return;
  // Reached when no player has a clip in its first entry, which includes having no player; one
  // good player is enough.
  problems.Add(scene.file(), "", "",
               std::string("the ") + clicking +
                   " controls click, but no SoundScript here has a clip as sound 0");
}
