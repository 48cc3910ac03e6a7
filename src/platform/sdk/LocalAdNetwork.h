// LocalAdNetwork.h — the desktop's simulated ad network behind both advertisement SDKs.
//
// Played (autonomous): loads finish after `ads.loadSeconds` of game time, filled when
// `ads.fill` is true; a rewarded advertisement pays after `ads.rewardSeconds` of real time on
// screen. Scripted runs and tests decide instead: an advertisement is ready only when told,
// a load fails only when told, and an advertisement stays on screen until closed. One ad unit
// per format, as the game has. Every callback reaches the game through the MainThreadQueue.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/EnumNames.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/MobileAds.h"

// The advertisements as scripts name them: the three mediation formats and the loading
// interstitial of the banner and interstitial SDK.
enum class AdSlot { Interstitial, Rewarded, AppOpen, Loading };
inline constexpr EnumNames<AdSlot, 4> kAdSlotNames{
    {"interstitial", "rewarded", "appopen", "loading"}};

enum class AdSdk { Banner, Mediation };

class LocalBannerView;
class LocalInterstitialAd;

class LocalAdNetwork : public AdMediation, public MobileAds, public FrameSystem {
public:
  static LocalAdNetwork& Get();

  // A new process: nothing initialized, loaded or on screen, and no callback registered.
  void Reset(bool autonomous);

  // ---- the ad-mediation SDK ----
  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void InitializeSdk() override;
  void LoadAd(AdFormat format, const std::string& adUnitId) override;
  bool IsAdReady(AdFormat format, const std::string& adUnitId) const override;
  void ShowAd(AdFormat format, const std::string& adUnitId) override;

  // ---- the banner and interstitial SDK ----
  void Initialize(std::function<void()> onComplete) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
  void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                        InterstitialLoaded onLoaded) override;

  // ---- what scripts and tests decide ----
  bool CompleteInitialization(AdSdk sdk);  // false when that SDK is not waiting
  void SetReady(AdSlot slot, bool ready);
  bool FailLoad(AdSlot slot);  // false when no load of that slot is waiting
  bool Close();                // false when nothing is on screen
  bool Reward();               // false unless a rewarded advertisement is on screen

  // ---- what they see ----
  std::optional<AdSlot> showing() const;
  bool IsBannerOnScreen(bool standard) const;  // standard size, or any other (rectangle)
  // Taps on the banners of that size since the start. A test banner has no advertiser's page
  // to open: a tap is counted, logged, and shown on the banner for a second.
  int bannerTaps(bool standard) const { return bannerTaps_[standard ? 0 : 1]; }
  void TapBanner(const LocalBannerView& banner);
  // Whether the banner shows its last tap still (a second of real time).
  bool ShowsTap(const LocalBannerView& banner) const;
  const std::vector<const LocalBannerView*>& banners() const {
    return banners_;
  }  // made, not destroyed
  int loads(AdSlot slot) const { return slot_(slot).loads; }
  const std::string& sdkKey() const { return sdkKey_; }

  // ---- for the banner and interstitial objects ----
  void Forget(const LocalBannerView* banner);
  void Track(const LocalBannerView* banner) { banners_.push_back(banner); }
  // Puts the loading interstitial on screen; false when another advertisement is there.
  bool Present(const std::shared_ptr<LocalInterstitialAd>& ad);
  AdValue PaidValue() const;

  void EndOfFrame() override;  // played runs: loads finish, rewards count down
  void Clear() override { Reset(autonomous_); }

private:
  struct Slot {
    std::string adUnitId;
    bool ready = false;
    bool loadPending = false;
    double loadDue = 0;  // game time, played runs
    int loads = 0;
    InterstitialLoaded onLoaded;  // the loading interstitial's pending load
  };
  struct OnScreen {
    AdSlot slot;
    std::string adUnitId;
    std::shared_ptr<LocalInterstitialAd> interstitial;
    double rewardDue = 0;  // unscaled time, played runs
    bool rewarded = false;
    ObjectRef<AdScreen> screen;
  };

  Slot& slot_(AdSlot s) { return slots_[static_cast<size_t>(s)]; }
  const Slot& slot_(AdSlot s) const { return slots_[static_cast<size_t>(s)]; }
  AdInfo InfoFor(AdSlot slot, const std::string& adUnitId) const;
  void Open(AdSlot slot, const std::string& adUnitId);
  void FinishLoad(AdSlot slot, bool filled);
  void DeliverLoadingInterstitial(Slot& slot);
  void PayReward();

  bool autonomous_ = false;
  std::string sdkKey_;
  std::array<Slot, 4> slots_;
  std::optional<OnScreen> onScreen_;
  std::vector<const LocalBannerView*> banners_;
  std::array<int, 2> bannerTaps_{};              // standard, rectangle
  const LocalBannerView* lastTapped_ = nullptr;  // compared, never followed
  double lastTapAt_ = 0;                         // unscaled time
  std::function<void()> bannerInit_;             // waiting for `ads init banner`
  bool mediationInitWaiting_ = false;
};
