/*
 * Holds the consent status, keeps it in a file and runs the form from request to answer. Update
 * settles the status, LoadForm hands out a form, the form's Show calls PutOnScreen, and Answer
 * takes it down and posts the dismissal. A non-empty onDismissed_ is what marks a form as being on
 * screen.
 */
#include "platform/sdk/LocalConsent.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/LocalConsentForm.h"
#include "platform/sdk/MainThreadQueue.h"

LocalConsent& LocalConsent::Get() {
  static LocalConsent consent;
  return consent;
}
ConsentService& ConsentService::Get() {
  return LocalConsent::Get();
}

void LocalConsent::Open(const std::filesystem::path& folder, bool autonomous) {
  // Checked before onDismissed_ is cleared below, or input blocked by a form still up would stay
  // blocked.
  if (onDismissed_) Input::SetBlocked(false);
  file_ = folder / "consent.json";
  autonomous_ = autonomous;
  status_ = ConsentStatus::Unknown;
  formAvailable_ = false;
  std::fill(std::begin(failing_), std::end(failing_), false);
  onDismissed_ = nullptr;
  lastRequest_ = {};

  std::ifstream in(file_);
  // No file means a first run, and the status stays Unknown.
  if (!in) return;
  try {
    nlohmann::json kept = nlohmann::json::parse(in);
    auto status = kConsentStatusNames.Parse(kept.at("status").get<std::string>());
    // Thrown to share the handler below: an unknown name, a missing key and broken JSON all leave
    // the status Unknown and log one error.
    if (!status) throw std::runtime_error("unknown status");
    status_ = *status;
  } catch (const std::exception& e) {
    Debug::LogError(file_.string() + ": not a consent status file (" + e.what() +
                    "); consent is asked again");
  }
}

void LocalConsent::Save() const {
  std::ofstream out(file_, std::ios::trunc);
  out << nlohmann::json{{"status", std::string(kConsentStatusNames.Name(status_))}}.dump() << '\n';
  if (!out) Debug::LogError("cannot keep the consent status in " + file_.string());
}

void LocalConsent::SetStatus(ConsentStatus status) {
  status_ = status;
  Save();
}

void LocalConsent::FailNext(ConsentStep step) {
  failing_[static_cast<int>(step)] = true;
}

// Reading the mark clears it, so one FailNext fails one call.
bool LocalConsent::TakeFailure(ConsentStep step) {
  return std::exchange(failing_[static_cast<int>(step)], false);
}

void LocalConsent::Update(const ConsentRequestParameters& parameters, Updated onUpdated) {
  lastRequest_ = parameters;
  if (TakeFailure(ConsentStep::Update)) {
    MainThreadQueue::Get().Post([done = std::move(onUpdated)] {
      done(FormError{1, "the consent information could not be updated"});
    });
    return;
  }
  // A status kept from an earlier run is not decided again, but the form's availability is worked
  // out on every update.
  if (autonomous_) {
    if (status_ == ConsentStatus::Unknown)
      SetStatus(parameters.debugSettings.debugGeography == DebugGeography::EEA
                    ? ConsentStatus::Required
                    : ConsentStatus::NotRequired);
    formAvailable_ = status_ == ConsentStatus::Required;
  }
  MainThreadQueue::Get().Post([done = std::move(onUpdated)] { done(std::nullopt); });
}

void LocalConsent::LoadForm(FormLoaded onLoaded) {
  // The failure is taken first, so an ordered one is used up even when no form is available.
  if (TakeFailure(ConsentStep::Load) || !formAvailable_) {
    MainThreadQueue::Get().Post([done = std::move(onLoaded)] {
      done(nullptr, FormError{3, "no consent form could be loaded"});
    });
    return;
  }
  MainThreadQueue::Get().Post(
      [done = std::move(onLoaded)] { done(std::make_shared<LocalConsentForm>(), std::nullopt); });
}

void LocalConsent::PutOnScreen(ConsentForm::Dismissed onDismissed) {
  // The callback must not be empty, or Answer would find no form to take down.
  onDismissed_ = std::move(onDismissed);
  GameObject* object = GameObject::Create("ConsentForm");
  DontDestroyOnLoad(object);
  screen_ = object->AddComponent<ConsentScreen>();
  Input::SetBlocked(true);
}

bool LocalConsent::Answer(bool obtained) {
  if (!onDismissed_) return false;
  // Declining leaves consent required: the game's own panel asks next.
  if (obtained) SetStatus(ConsentStatus::Obtained);
  if (ConsentScreen* screen = screen_.get()) Destroy(screen->gameObject());
  Input::SetBlocked(false);
  // Emptying onDismissed_ lets another form be shown and makes a second Answer return false.
  MainThreadQueue::Get().Post(
      [done = std::exchange(onDismissed_, nullptr)] { done(std::nullopt); });
  return true;
}
