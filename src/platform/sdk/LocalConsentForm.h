// LocalConsentForm.h — the local consent service's form.
#pragma once
#include "platform/sdk/ConsentForm.h"

class LocalConsentForm : public ConsentForm {
public:
  void Show(Dismissed onDismissed) override;
};
