// SoundScript.h — the click sound of the game's controls. One per scene whose controls make
// a sound; they reach it through Instance. Silent while the store's "Sound" is not 0.
#pragma once
#include <vector>

#include "platform/media/AudioSource.h"
#include "platform/runtime/Behaviour.h"
#include "progress/SoundSubClass.h"

class SoundScript : public Behaviour {
public:
  static inline ObjectRef<SoundScript> Instance;  // the player of the scene started last

  std::vector<SoundSubClass> soundclass;  // the sounds, by sound number

  // Plays sound number ID from its start, cutting off one still playing.
  void PressButton(int ID);

  static void Describe(TypeBuilder<SoundScript>& t) {
    t.Field<&SoundScript::soundclass>("soundclass")
        .Method<&SoundScript::PressButton>("PressButton");
  }

protected:
  void Start() override;

private:
  ObjectRef<AudioSource> audiosource;  // on this object, taken at start
};
