/*
 * Turns the form's two choices into one yes-or-no answer for LocalConsent.
 */
#include "platform/sdk/ConsentScreen.h"

#include "platform/sdk/LocalConsent.h"

void ConsentScreen::Accept() {
  LocalConsent::Get().Answer(true);
}

void ConsentScreen::Decline() {
  LocalConsent::Get().Answer(false);
}
