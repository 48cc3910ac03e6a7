/*
 * Puts the consent form on screen, or posts an error if one is already there.
 */
#include "platform/sdk/LocalConsentForm.h"

#include "platform/sdk/LocalConsent.h"
#include "platform/sdk/MainThreadQueue.h"

void LocalConsentForm::Show(Dismissed onDismissed) {
  LocalConsent& consent = LocalConsent::Get();
  // An ordered failure is used up even when a form is already on screen.
  if (consent.TakeFailure(ConsentStep::Show) || consent.formOnScreen()) {
    MainThreadQueue::Get().Post([done = std::move(onDismissed)] {
      done(FormError{2, "the consent form could not be shown"});
    });
    return;
  }
  consent.PutOnScreen(std::move(onDismissed));
}
