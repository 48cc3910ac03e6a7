#include "presentation/AutoType2.h"

#include "platform/media/AudioSource.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Typewriter.h"

GameObject* AutoType2::Panel() const {
  Transform* parent = transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

void AutoType2::PrintMessage(std::string Inst, float delay) {
  if (GameObject* panel = Panel()) panel->SetActive(true);
  txtStory = GetComponent<Text>();
  txtStory->text = std::move(Inst);
  message = txtStory->text;
  txtStory->text = "";
  StartCoroutine(TypeText(delay));
}

Routine AutoType2::TypeText(float delay) {
  std::vector<std::string> letters = Letters(message);
  bool reported = false;
  for (const std::string& letter : letters) {
    txtStory->text += letter;
    if (sound) {
      if (auto* source = GetComponent<AudioSource>()) {
        source->PlayOneShot(sound);
      } else if (!reported) {
        // Typing goes on silently: a missing speaker must not leave the panel up for good.
        Debug::LogError(Label() + " has a typing sound but no AudioSource");
        reported = true;
      }
    }
    co_await NextFrame();
    co_await WaitForSeconds(letterPause);
  }
  co_await WaitForSeconds(delay);
  Debug::Log("Disable");
  if (GameObject* panel = Panel()) panel->SetActive(false);
}
