/*
 * Runs the consent scene as a chain of short delayed steps. With no network, or when the consent
 * service leads to no decision, the chain falls back to the local panel, which opens only while
 * the stored IsFirstTime flag is 0. Otherwise the service's status is updated, its form is loaded
 * and shown, and each callback picks the next step from the error and the status. Steps are
 * scheduled by name through Invoke, so the strings must match the names registered in Describe.
 */
#include "services/GDPRScript.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Settings.h"
#include "platform/sdk/ConsentService.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/system/Application.h"

namespace {
constexpr float kStepDelay = 0.1f;

// Both tests are needed: the length alone would let through 32 arbitrary characters, and the digit
// search alone would accept an empty string.
bool IsHashedDeviceId(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

ConsentRequestParameters RequestParameters() {
  ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.debugSettings.debugGeography = DebugGeography::EEA;
  std::string device = Settings::GetString("consent.testDeviceId");
  if (IsHashedDeviceId(device))
    request.debugSettings.testDeviceHashedIds.push_back(device);
  else
    Debug::LogError("the setting consent.testDeviceId is not 32 hexadecimal digits: \"" + device +
                    "\"; the consent request names no test device");
  return request;
}
}  // namespace

void GDPRScript::Start() {
  Application::SetKeepScreenOn(true);
  Invoke("Initilize", kStepDelay);
}

bool GDPRScript::IsInternetAvailable() {
  return Application::internetReachability() != NetworkReachability::NotReachable;
}

void GDPRScript::Initilize() {
  CheckAfterInternetCheck();
}

void GDPRScript::CheckAfterInternetCheck() {
  if (!IsInternetAvailable()) {
    Invoke("LoadLocalConsent", kStepDelay);
    return;
  }
  // Built before the status is read, so a malformed device id is logged even on the paths that
  // send no request.
  ConsentRequestParameters request = RequestParameters();
  ConsentService& consent = ConsentService::Get();
  switch (consent.status()) {
    case ConsentStatus::Obtained:
      Invoke("SwitchScene", kStepDelay);
      return;
    case ConsentStatus::NotRequired:
      Invoke("LoadLocalConsent", kStepDelay);
      return;
    default:
      // The answer may arrive after this component is gone, so the callback holds an ObjectRef and
      // tests it before calling back.
      consent.Update(request, [self = ObjectRef<GDPRScript>(this)](const auto& error) {
        if (self) self->OnConsentInfoUpdated(error);
      });
  }
}

void GDPRScript::OnConsentInfoUpdated(const std::optional<FormError>& error) {
  ConsentService& consent = ConsentService::Get();
  // The error is tested first, so the status counts only after an update that succeeded.
  if (error || consent.status() == ConsentStatus::Obtained)
    Invoke("SwitchScene", kStepDelay);
  else if (consent.isConsentFormAvailable())
    LoadConsentForm();
  else
    Invoke("LoadLocalConsent", kStepDelay);
}

void GDPRScript::LoadConsentForm() {
  ConsentService::Get().LoadForm(
      [self = ObjectRef<GDPRScript>(this)](std::shared_ptr<ConsentForm> form, const auto& error) {
        if (self) self->OnLoadConsentForm(std::move(form), error);
      });
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm,
                                   const std::optional<FormError>& error) {
  if (error) {
    Invoke("LoadLocalConsent", kStepDelay);
    return;
  }
  // Kept in a member so that the form stays alive after this callback returns, while it is on
  // screen.
  _consentForm = std::move(consentForm);
  switch (ConsentService::Get().status()) {
    case ConsentStatus::Obtained:
      Invoke("SwitchScene", kStepDelay);
      break;
    case ConsentStatus::Required:
      _consentForm->Show([self = ObjectRef<GDPRScript>(this)](const auto& showError) {
        if (self) self->OnShowForm(showError);
      });
      break;
    default:
      Invoke("LoadLocalConsent", kStepDelay);
  }
}

void GDPRScript::OnShowForm(const std::optional<FormError>& error) {
  if (error)
    Invoke("SwitchScene", kStepDelay);
  else if (ConsentService::Get().status() == ConsentStatus::Obtained)
    Invoke("SaveFormAndSwtichScene", kStepDelay);
  else
    Invoke("LoadLocalConsent", kStepDelay);
}

void GDPRScript::LoadLocalConsent() {
  // The flag is 1 once consent has been given, so a missing or zero value means the panel must
  // open; the chain then waits for Yes.
  if (KeyValueStore::Instance().GetInt("IsFirstTime", 0) != 0)
    SwitchScene();
  else
    localConsent->SetActive(true);
}

void GDPRScript::SwitchScene() {
  SceneManager::LoadSceneAsync(SplashScreen);
}

void GDPRScript::SaveFormAndSwtichScene() {
  // Recorded so that a later run that falls back to LoadLocalConsent, for example offline, goes
  // straight to the splash scene.
  KeyValueStore::Instance().SetInt("IsFirstTime", 1);
  SceneManager::LoadSceneAsync(SplashScreen);
}

void GDPRScript::Yes() {
  KeyValueStore::Instance().SetInt("IsFirstTime", 1);
  if (localConsent) localConsent->SetActive(false);
  SceneManager::LoadSceneAsync(SplashScreen);
}

void GDPRScript::OpenPrivacyLink() {
  Application::OpenURL(PrivacyPolicyLink);
}

void GDPRScript::OpenTermLink() {
  Application::OpenURL(TermConditionsLink);
}
