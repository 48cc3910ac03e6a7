/*
 * Keeps one record per ad slot and at most one advertisement on screen, and turns load, show and
 * close calls into callbacks posted to the MainThreadQueue. A load marks its slot pending;
 * EndOfFrame in played runs, or SetReady and FailLoad in scripted ones, settles it. ShowAd and
 * Present both go through Open, which fills onScreen_ and blocks input, and Close undoes both. The
 * three mediation formats report through Events(format), while the loading interstitial is handed
 * to the game as an object that carries its own events.
 */
#include "platform/sdk/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/Time.h"
#include "platform/sdk/LocalBannerView.h"
#include "platform/sdk/LocalInterstitialAd.h"
#include "platform/sdk/MainThreadQueue.h"

namespace {
// Indexed by AdSlot, so the order must follow that enum; the loading interstitial shares its label
// with the mediation one.
constexpr std::array<const char*, 4> kFormatLabels{"INTER", "REWARDED", "APPOPEN", "INTER"};

// The plain casts hold only while AdFormat numbers its formats as the first three AdSlot values
// do.
AdSlot SlotOf(AdFormat format) {
  return static_cast<AdSlot>(format);
}
// Not for AdSlot::Loading, which has no mediation format; FinishLoad and Close branch off before
// they get here.
AdFormat FormatOf(AdSlot slot) {
  return static_cast<AdFormat>(slot);
}
// Scripted runs may hold initializations back until `ads init`.
bool InitWaitsForScript(bool autonomous) {
  // A played run has no script to release the wait, so the setting is ignored there.
  return !autonomous && Settings::GetBool("sdk.manualInit");
}
}  // namespace

LocalAdNetwork& LocalAdNetwork::Get() {
  static LocalAdNetwork network;
  return network;
}
AdMediation& AdMediation::Get() {
  return LocalAdNetwork::Get();
}
MobileAds& MobileAds::Get() {
  return LocalAdNetwork::Get();
}

void LocalAdNetwork::Reset(bool autonomous) {
  // Must come before onScreen_ is reset: afterwards nothing would tell that Open had blocked the
  // input, and it would stay blocked.
  if (onScreen_) Input::SetBlocked(false);
  autonomous_ = autonomous;
  sdkKey_.clear();
  slots_ = {};
  onScreen_.reset();
  bannerInit_ = nullptr;
  mediationInitWaiting_ = false;
  bannerTaps_ = {};
  lastTapped_ = nullptr;
  ClearCallbacks();
}

// ---------------------------------------------------------------- initialization

void LocalAdNetwork::InitializeSdk() {
  if (InitWaitsForScript(autonomous_)) {
    mediationInitWaiting_ = true;
    return;
  }
  MainThreadQueue::Get().Post([this] { OnSdkInitializedEvent.Invoke(); });
}

void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
  if (InitWaitsForScript(autonomous_)) {
    bannerInit_ = std::move(onComplete);
    return;
  }
  MainThreadQueue::Get().Post(std::move(onComplete));
}

// Releases an initialization held back by sdk.manualInit. The waiting mark is cleared as the
// completion is posted, so a second call returns false and the game hears of it once.
bool LocalAdNetwork::CompleteInitialization(AdSdk sdk) {
  if (sdk == AdSdk::Banner) {
    if (!bannerInit_) return false;
    MainThreadQueue::Get().Post(std::exchange(bannerInit_, nullptr));
  } else {
    if (!mediationInitWaiting_) return false;
    mediationInitWaiting_ = false;
    MainThreadQueue::Get().Post([this] { OnSdkInitializedEvent.Invoke(); });
  }
  return true;
}

// ---------------------------------------------------------------- loading

void LocalAdNetwork::LoadAd(AdFormat format, const std::string& adUnitId) {
  Slot& s = slot_(SlotOf(format));
  s.adUnitId = adUnitId;
  // Counts requests, not fills: a call that finds an advertisement already held still adds one.
  ++s.loads;
  if (s.ready) return;  // already holds one
  s.loadPending = true;
  // In game time: a load asked for at 10 with the default of 2 seconds is due at 12. Asking again
  // while it is pending moves the due time on. Only played runs look at it.
  s.loadDue = Time::time + Settings::GetNumber("ads.loadSeconds", 2);
}

void LocalAdNetwork::LoadInterstitial(const std::string& adUnitId, const AdRequest&,
                                      InterstitialLoaded onLoaded) {
  Slot& s = slot_(AdSlot::Loading);
  s.adUnitId = adUnitId;
  ++s.loads;
  s.onLoaded = std::move(onLoaded);
  s.loadPending = true;
  s.loadDue = Time::time + Settings::GetNumber("ads.loadSeconds", 2);
  // A script may have called SetReady before the game asked; that fill has waited in the slot and
  // is handed over now, without the delay.
  if (s.ready) DeliverLoadingInterstitial(s);
}

void LocalAdNetwork::DeliverLoadingInterstitial(Slot& s) {
  s.loadPending = false;
  s.ready = false;  // the loaded interstitial now belongs to the game
  auto ad = std::make_shared<LocalInterstitialAd>(s.adUnitId);
  // Emptying onLoaded ties the callback to this one load. The task holds the interstitial by
  // shared pointer, so it lives until the game has had the chance to keep it.
  MainThreadQueue::Get().Post([done = std::exchange(s.onLoaded, nullptr), ad] {
    if (done) done(ad, nullptr);
  });
}

bool LocalAdNetwork::IsAdReady(AdFormat format, const std::string&) const {
  return slot_(SlotOf(format)).ready;
}

// Mediation slots just become ready, and the game finds out through IsAdReady. The loading slot
// passes its fill straight to a pending load, or keeps it for the next one. Setting false leaves a
// pending load pending.
void LocalAdNetwork::SetReady(AdSlot slot, bool ready) {
  Slot& s = slot_(slot);
  s.ready = ready;
  if (!ready) return;
  if (slot == AdSlot::Loading) {
    if (s.loadPending) DeliverLoadingInterstitial(s);
  } else {
    s.loadPending = false;
  }
}

bool LocalAdNetwork::FailLoad(AdSlot slot) {
  if (!slot_(slot).loadPending) return false;
  FinishLoad(slot, false);
  return true;
}

// A fill takes the same path as a script's SetReady. A failure ends the pending load and goes to
// the load's own callback for the loading slot, or to the format's load-failed event for the
// others.
void LocalAdNetwork::FinishLoad(AdSlot slot, bool filled) {
  Slot& s = slot_(slot);
  if (filled) return SetReady(slot, true);
  s.loadPending = false;
  AdError error{204, "no fill"};
  if (slot == AdSlot::Loading) {
    // The callback gets a pointer to the task's own copy of the error, valid only during the call.
    MainThreadQueue::Get().Post([done = std::exchange(s.onLoaded, nullptr), error] {
      if (done) done(nullptr, &error);
    });
  } else {
    MainThreadQueue::Get().Post([this, slot, unit = s.adUnitId, error] {
      Events(FormatOf(slot)).OnAdLoadFailedEvent.Invoke(unit, error);
    });
  }
}

// ---------------------------------------------------------------- on screen

AdInfo LocalAdNetwork::InfoFor(AdSlot slot, const std::string& adUnitId) const {
  // Settings are read on each call, so the info sent when an advertisement closes is built afresh,
  // not carried over from its opening.
  return AdInfo{Settings::GetString("ads.networkName"), adUnitId,
                kFormatLabels[static_cast<size_t>(slot)], Settings::GetNumber("ads.revenue", 0)};
}

AdValue LocalAdNetwork::PaidValue() const {
  // The setting is in whole currency units and AdValue takes millionths: 0.0125 becomes 12500.
  // Rounding keeps a product that lands just under a whole number from losing one.
  return AdValue{std::llround(Settings::GetNumber("ads.revenue", 0) * 1e6), "USD"};
}

void LocalAdNetwork::ShowAd(AdFormat format, const std::string& adUnitId) {
  AdSlot slot = SlotOf(format);
  Slot& s = slot_(slot);
  AdInfo info = InfoFor(slot, adUnitId);
  if (onScreen_ || !s.ready) {
    // A busy screen is reported before an empty slot. The slot is left untouched here, so a loaded
    // advertisement refused with code 3 can still be shown later.
    AdError error{onScreen_ ? 3 : 4,
                  onScreen_ ? "another advertisement is on screen" : "no advertisement is loaded"};
    MainThreadQueue::Get().Post([this, format, adUnitId, error, info] {
      Events(format).OnAdDisplayFailedEvent.Invoke(adUnitId, error, info);
    });
    return;
  }
  // One load pays for one showing; the game has to load again before the next.
  s.ready = false;
  Open(slot, adUnitId);
  MainThreadQueue::Get().Post([this, format, adUnitId, info] {
    Events(format).OnAdRevenuePaidEvent.Invoke(adUnitId, info);
  });
}

// Readiness is not checked, because the slot gave the interstitial away on delivery; whether it
// was shown before is for the interstitial itself to check.
bool LocalAdNetwork::Present(const std::shared_ptr<LocalInterstitialAd>& ad) {
  if (onScreen_) return false;
  Open(AdSlot::Loading, ad->adUnitId());
  // Open has just created onScreen_. This reference keeps the interstitial alive until Close, even
  // if the game drops its own.
  onScreen_->interstitial = ad;
  return true;
}

// Call only with nothing on screen, as ShowAd and Present make sure; onScreen_ is overwritten
// here.
void LocalAdNetwork::Open(AdSlot slot, const std::string& adUnitId) {
  GameObject* object = GameObject::Create("AdScreen");
  DontDestroyOnLoad(object);
  auto* screen = object->AddComponent<AdScreen>();
  screen->format = std::string(kAdSlotNames.Name(slot));
  screen->adUnitId = adUnitId;
  double rewardSeconds = Settings::GetNumber("ads.rewardSeconds", 5);
  // When the player watches, a rewarded advertisement can be closed once it has paid.
  if (slot == AdSlot::Rewarded && autonomous_) {
    screen->rewardIn = rewardSeconds;
    screen->closeEnabled = false;
  }
  // Real time, so a paused game does not hold the reward back: opened at 40 with the default 5
  // seconds, it is due at 45.
  onScreen_ = OnScreen{slot, adUnitId, nullptr, Time::unscaledTime + rewardSeconds, false, screen};
  // The game's time goes on as the game set it; only its input is covered.
  Input::SetBlocked(true);
}

bool LocalAdNetwork::Close() {
  if (!onScreen_) return false;
  // Moved out first, so the screen is free for the next advertisement while the rest of the
  // closing still has the old one's data.
  OnScreen closed = std::move(*onScreen_);
  onScreen_.reset();
  Input::SetBlocked(false);
  if (AdScreen* screen = closed.screen.get()) Destroy(screen->gameObject());
  // An interstitial reports through its own events; every other slot reports through the mediation
  // hidden event.
  if (closed.interstitial) {
    closed.interstitial->Closed();
  } else {
    AdFormat format = FormatOf(closed.slot);
    AdInfo info = InfoFor(closed.slot, closed.adUnitId);
    MainThreadQueue::Get().Post([this, format, unit = closed.adUnitId, info] {
      Events(format).OnAdHiddenEvent.Invoke(unit, info);
    });
  }
  return true;
}

// Needs a rewarded advertisement on screen. Both callers test the rewarded flag first, and setting
// it here keeps the payment to one per showing.
void LocalAdNetwork::PayReward() {
  onScreen_->rewarded = true;
  AdInfo info = InfoFor(AdSlot::Rewarded, onScreen_->adUnitId);
  MainThreadQueue::Get().Post([this, unit = onScreen_->adUnitId, info] {
    Events(AdFormat::Rewarded).OnAdReceivedRewardEvent.Invoke(unit, AdReward{"coins", 1}, info);
  });
}

bool LocalAdNetwork::Reward() {
  if (!onScreen_ || onScreen_->slot != AdSlot::Rewarded) return false;
  // In a played run the countdown may have paid already, and then this only closes. Otherwise the
  // reward is posted ahead of the hidden event.
  if (!onScreen_->rewarded) PayReward();
  return Close();
}

std::optional<AdSlot> LocalAdNetwork::showing() const {
  if (!onScreen_) return std::nullopt;
  return onScreen_->slot;
}

// ---------------------------------------------------------------- banners

std::unique_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) {
  return std::make_unique<LocalBannerView>(adUnitId, size, position);
}

// Runs twice for a banner that is destroyed and then deleted; the second time finds nothing to
// erase. Clearing lastTapped_ keeps a new banner at the same address from showing the old one's
// tap.
void LocalAdNetwork::Forget(const LocalBannerView* banner) {
  std::erase(banners_, banner);
  if (lastTapped_ == banner) lastTapped_ = nullptr;
}

void LocalAdNetwork::TapBanner(const LocalBannerView& banner) {
  bool standard = banner.size() == AdSize::Banner();
  ++bannerTaps_[standard ? 0 : 1];
  lastTapped_ = &banner;
  lastTapAt_ = Time::unscaledTime;
  Debug::Log(std::string("test ") + (standard ? "banner" : "rectangle banner") + " " +
             banner.adUnitId() + " tapped: a test advertisement opens no page");
}

bool LocalAdNetwork::ShowsTap(const LocalBannerView& banner) const {
  // A tap at 10.0 shows until just before 11.0, in real time.
  return lastTapped_ == &banner && Time::unscaledTime - lastTapAt_ < 1.0;
}

bool LocalAdNetwork::IsBannerOnScreen(bool standard) const {
  return std::any_of(banners_.begin(), banners_.end(), [standard](const LocalBannerView* b) {
    return b->onScreen() && (b->size() == AdSize::Banner()) == standard;
  });
}

// ---------------------------------------------------------------- played runs

void LocalAdNetwork::EndOfFrame() {
  // Scripted runs stop here: loads stay pending and rewards unpaid until the script decides.
  if (!autonomous_) return;
  bool fill = Settings::GetBool("ads.fill", true);
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].loadPending && Time::time >= slots_[i].loadDue)
      FinishLoad(static_cast<AdSlot>(i), fill);
  if (onScreen_ && onScreen_->slot == AdSlot::Rewarded && !onScreen_->rewarded) {
    // With the reward due at 45, a frame at 43.5 shows 1.5 left; one at 45.02 gives -0.02, which
    // is shown as 0 and pays.
    double left = onScreen_->rewardDue - Time::unscaledTime;
    if (AdScreen* screen = onScreen_->screen.get()) screen->rewardIn = std::max(0.0, left);
    if (left <= 0) {
      // Paying sets the rewarded flag, so later frames skip this block. The advertisement stays
      // up, now with closing enabled, until Close is called.
      PayReward();
      if (AdScreen* screen = onScreen_->screen.get()) screen->closeEnabled = true;
    }
  }
}
