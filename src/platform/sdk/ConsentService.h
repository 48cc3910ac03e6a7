// ConsentService.h — the consent SDK: the player's consent status for personalised advertising,
// kept by the service across runs, and its consent form. Completions arrive on the main thread.
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ConsentTypes.h"

class ConsentService {
public:
  using Updated = std::function<void(const std::optional<FormError>&)>;
  using FormLoaded =
      std::function<void(std::shared_ptr<ConsentForm>, const std::optional<FormError>&)>;

  static ConsentService& Get();  // the platform's implementation
  virtual ~ConsentService() = default;

  virtual void Update(const ConsentRequestParameters& parameters, Updated onUpdated) = 0;
  virtual ConsentStatus status() const = 0;
  virtual bool isConsentFormAvailable() const = 0;
  virtual void LoadForm(FormLoaded onLoaded) = 0;
};
