// ConsentTypes.h — what the consent service is asked and answers.
#pragma once
#include <string>
#include <vector>

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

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
