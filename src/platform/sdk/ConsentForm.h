// ConsentForm.h — a consent form loaded from the consent service.
#pragma once
#include <functional>
#include <optional>

#include "platform/sdk/ConsentTypes.h"

class ConsentForm {
public:
  using Dismissed = std::function<void(const std::optional<FormError>&)>;
  virtual ~ConsentForm() = default;
  // On screen until the player answers; then the completion, with an error if it could not show.
  virtual void Show(Dismissed onDismissed) = 0;
};
