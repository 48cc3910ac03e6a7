// GDPRScript.h — the consent scene's controller: asks the consent service whether consent for
// personalised advertising is needed and shows its form, or falls back to the game's own
// consent panel (remembered under "IsFirstTime"), then loads the splash scene.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/sdk/ConsentForm.h"

class GDPRScript : public Behaviour {
public:
  ObjectRef<GameObject> localConsent;  // the game's own consent panel, inactive until needed
  std::string SplashScreen = "SplashScene";
  std::string PrivacyPolicyLink;
  std::string TermConditionsLink;

  bool IsInternetAvailable();
  void OpenPrivacyLink();
  void OpenTermLink();
  void Yes();  // the own panel's accept button

  static void Describe(TypeBuilder<GDPRScript>& t) {
    t.Field<&GDPRScript::localConsent>("localConsent")
        .Field<&GDPRScript::SplashScreen>("SplashScreen")
        .Field<&GDPRScript::PrivacyPolicyLink>("PrivacyPolicyLink")
        .Field<&GDPRScript::TermConditionsLink>("TermConditionsLink")
        .Method<&GDPRScript::OpenPrivacyLink>("OpenPrivacyLink")
        .Method<&GDPRScript::OpenTermLink>("OpenTermLink")
        .Method<&GDPRScript::Yes>("Yes")
        .Method<&GDPRScript::Initilize>("Initilize")
        .Method<&GDPRScript::SwitchScene>("SwitchScene")
        .Method<&GDPRScript::LoadLocalConsent>("LoadLocalConsent")
        .Method<&GDPRScript::SaveFormAndSwtichScene>("SaveFormAndSwtichScene");
  }

protected:
  void Start() override;

private:
  void Initilize();
  void CheckAfterInternetCheck();
  void OnConsentInfoUpdated(const std::optional<FormError>& error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm,
                         const std::optional<FormError>& error);
  void OnShowForm(const std::optional<FormError>& error);
  void LoadLocalConsent();
  void SwitchScene();
  void SaveFormAndSwtichScene();

  std::shared_ptr<ConsentForm> _consentForm;
};
