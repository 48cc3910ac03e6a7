// ConsentTypes.h — what the consent service is asked and answers.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/EnumNames.h"

// Plain records and enums carry a consent request to the service and bring back a status or an
// error. The status names stand in enumerator order, so a new status needs its name at the same
// position.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
inline constexpr EnumNames<ConsentStatus, 4> kConsentStatusNames{
    {"unknown", "not-required", "required", "obtained"}};

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings debugSettings;
};

struct FormError {
  int errorCode = 0;
  std::string message;
};
