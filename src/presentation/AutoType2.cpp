/*
 * PrintMessage fills the members and starts TypeText, which types through TypeLetters with
 * AfterLetter as the wait between characters, then holds the text for the delay and hides the
 * panel.
 */
#include "presentation/AutoType2.h"

#include "platform/media/AudioSource.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Typewriter.h"

Routine AutoType2::AfterLetter() {
  if (sound) {
    if (auto* source = GetComponent<AudioSource>()) {
      source->PlayOneShot(sound);
    } else if (!silenceReported_) {
      // Typing goes on silently: a missing speaker must not leave the panel up for good.
      Debug::LogError(Label() + " has a typing sound but no AudioSource");
      silenceReported_ = true;
    }
  }
  // With the default pause of 0.2 s, ten characters take at least 2 s plus ten frames.
  co_await NextFrame();
  co_await WaitForSeconds(letterPause);
}

GameObject* AutoType2::Panel() const {
  Transform* parent = transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

void AutoType2::PrintMessage(std::string Inst, float delay) {
  if (GameObject* panel = Panel()) panel->SetActive(true);
  txtStory = GetComponent<Text>();
  txtStory->text = std::move(Inst);
  // The message is kept before the text is cleared, because TypeText types from this member.
  message = txtStory->text;
  txtStory->text = "";
  StartCoroutine(TypeText(delay));
}

Routine AutoType2::TypeText(float delay) {
  silenceReported_ = false;
  co_await TypeLetters(txtStory, message, [this] { return AfterLetter(); });
  co_await WaitForSeconds(delay);
  Debug::Log("Disable");
  if (GameObject* panel = Panel()) panel->SetActive(false);
}
