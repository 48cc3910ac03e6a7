// AdTypes.h — the records that the advertisement SDKs hand to the game.
#pragma once
#include <cstdint>
#include <string>

// Full-screen formats of the ad-mediation SDK.
enum class AdFormat { Interstitial, Rewarded, AppOpen };

// What the ad-mediation SDK says about an advertisement it served.
struct AdInfo {
  std::string networkName;  // the ad network that served it
  std::string adUnitId;
  std::string format;  // "INTER", "REWARDED", "APPOPEN"
  double revenue = 0;  // in USD, as the network reports it
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

// Paid value of an impression: micros of the currency.
struct AdValue {
  int64_t value = 0;
  std::string currencyCode;
};

// Screen positions of a banner view; scene files give them as these numbers.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
  int width = 0;
  int height = 0;
  static AdSize Banner() { return {320, 50}; }  // the standard banner
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

// The banner and interstitial SDK's ad request; the game always sends an empty one.
struct AdRequest {};
