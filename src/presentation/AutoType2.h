// AutoType2.h — a typewriter: types a message into the text on its object one character at
// a time, with an optional sound per character, and hides the text's panel (the object's
// parent) a while after the last character.
#pragma once
#include <string>

#include "platform/media/AudioClip.h"
#include "platform/runtime/Asset.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"

class AutoType2 : public Behaviour {
public:
  float letterPause = 0.2f;   // seconds after each character, on top of one frame
  AssetRef<AudioClip> sound;  // played once per character; needs an AudioSource here

  // Shows the panel and types `Inst`; the panel hides `delay` seconds after the last one.
  void PrintMessage(std::string Inst, float delay);

  static void Describe(TypeBuilder<AutoType2>& t) {
    t.Field<&AutoType2::letterPause>("letterPause")
        .Field<&AutoType2::sound>("sound")
        .Routine<&AutoType2::TypeText>("TypeText");
  }

private:
  Routine TypeText(float delay);
  Routine AfterLetter();      // the typing sound, then one frame and the letter pause
  GameObject* Panel() const;  // the parent; a typewriter at the root has none

  std::string message;  // the message being typed
  ObjectRef<Text> txtStory;
  bool silenceReported_ = false;  // the missing AudioSource is logged once a message
};
