// LocalConsent.h — the desktop's consent service. The status is kept in consent.json in the
// user data folder, so it carries over to later runs.
//
// Played (autonomous): an update decides a status not yet known from the request's debug
// geography (EEA: required, otherwise not required), and a form is available while consent is
// required. Scripted runs and tests decide instead: the status stays as set, the form is
// available only when told, and a failure comes only when told. A shown form stays on screen
// until answered. Completions reach the game through the MainThreadQueue.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/sdk/ConsentScreen.h"
#include "platform/sdk/ConsentService.h"

enum class ConsentStep { Update, Load, Show };

class LocalConsent : public ConsentService {
public:
  static LocalConsent& Get();

  // A new process: reads the status kept in `folder`.
  void Open(const std::filesystem::path& folder, bool autonomous);

  void Update(const ConsentRequestParameters& parameters, Updated onUpdated) override;
  ConsentStatus status() const override { return status_; }
  bool isConsentFormAvailable() const override { return formAvailable_; }
  void LoadForm(FormLoaded onLoaded) override;

  // ---- what scripts and tests decide ----
  void SetStatus(ConsentStatus status);  // kept in the file at once
  void SetFormAvailable(bool available) { formAvailable_ = available; }
  void FailNext(ConsentStep step);  // the next such call reports an error
  bool Answer(bool obtained);       // false when no form is on screen

  // ---- for the form ----
  bool formOnScreen() const { return static_cast<bool>(onDismissed_); }
  bool TakeFailure(ConsentStep step);
  void PutOnScreen(ConsentForm::Dismissed onDismissed);
  const ConsentRequestParameters& lastRequest() const { return lastRequest_; }

private:
  void Save() const;

  std::filesystem::path file_;
  bool autonomous_ = false;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool formAvailable_ = false;
  bool failing_[3] = {false, false, false};
  ConsentForm::Dismissed onDismissed_;
  ObjectRef<ConsentScreen> screen_;
  ConsentRequestParameters lastRequest_;
};
