/*
 * Passes a close request to the local network unless closeEnabled is false.
 */
#include "platform/sdk/AdScreen.h"

#include "platform/sdk/LocalAdNetwork.h"

void AdScreen::Close() {
  if (closeEnabled) LocalAdNetwork::Get().Close();
}
