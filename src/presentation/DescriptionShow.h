// DescriptionShow.h — the description screen before a level: in the mode with level
// descriptions it plays the level's cut-scene and types its task text; in any other mode it
// goes straight on to the level.
#pragma once
#include <string>
#include <vector>

#include "platform/media/AudioSource.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"

class EnvironmentScript;

class DescriptionShow : public Behaviour {
public:
  static inline ObjectRef<DescriptionShow> Instance;  // set when the component is created

  std::vector<ObjectRef<GameObject>> CutSceneObj;  // one cut-scene per level
  std::vector<std::string> TaskArrayList;          // one task text per level
  ObjectRef<Text> DescriptionText;                 // where the task text is typed
  ObjectRef<GameObject> FadePanel;                 // shown by the skip button
  ObjectRef<AudioSource> BgMsic;                   // the screen's music
  ObjectRef<EnvironmentScript> environment;        // the persistent city, found at start

  // Fades out and leaves for the level.
  void SkipButton();

  static void Describe(TypeBuilder<DescriptionShow>& t) {
    t.Field<&DescriptionShow::CutSceneObj>("CutSceneObj")
        .Field<&DescriptionShow::TaskArrayList>("TaskArrayList")
        .Field<&DescriptionShow::DescriptionText>("DescriptionText")
        .Field<&DescriptionShow::FadePanel>("FadePanel")
        .Field<&DescriptionShow::BgMsic>("BgMsic")
        .Method<&DescriptionShow::SkipButton>("SkipButton")
        .Routine<&DescriptionShow::PlayText>("PlayText")
        .Routine<&DescriptionShow::TimeDelay>("TimeDelay");
  }

protected:
  void Awake() override;
  void Start() override;

private:
  Routine PlayText();
  Routine TimeDelay();
};
