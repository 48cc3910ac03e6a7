// AdsRemoval.h — whether the player bought the removal of advertisements, kept in the
// key-value store under "RemoveAds" (1 once bought).
#pragma once

class AdsRemoval {
public:
  static bool Bought();
  static void Buy();
};
