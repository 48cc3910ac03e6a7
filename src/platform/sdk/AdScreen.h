// AdScreen.h — the full-screen test advertisement of the local ad network: an object on top of
// the game, with a close control and, for rewarded advertisements, a countdown to the reward.
#pragma once
#include <string>

#include "platform/runtime/Behaviour.h"

class AdScreen : public Behaviour {
public:
  std::string format;  // "interstitial", "rewarded", "appopen", "loading"
  std::string adUnitId;
  double rewardIn = 0;       // seconds left before a rewarded advertisement pays
  bool closeEnabled = true;  // false while a rewarded one counts down to its reward

  // The close control: the network closes the advertisement on screen.
  void Close();

  static void Describe(TypeBuilder<AdScreen>& t) {
    t.Field<&AdScreen::format>("format")
        .Field<&AdScreen::adUnitId>("adUnitId")
        .Field<&AdScreen::rewardIn>("rewardIn")
        .Field<&AdScreen::closeEnabled>("closeEnabled")
        .Method<&AdScreen::Close>("Close");
  }
};
