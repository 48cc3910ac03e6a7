/*
 * Drives two advertisement SDKs from one object that survives scene changes: ad mediation serves
 * the interstitial, rewarded and app-open formats, the banner SDK serves both banners and the
 * loading interstitial. Awake starts both, and their completion callbacks issue the first loads.
 * After that, the hidden, closed and failed callbacks ask for the next advertisement, so the show
 * methods only have to check for one that is ready. The banner SDK side is gated by initSuccess,
 * the mediation side by IsAdReady. App-open advertisements follow the application's return to the
 * foreground instead.
 */
#include "services/MediationSdk.h"

#include <cctype>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Settings.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/MobileAds.h"
#include "platform/system/Application.h"

namespace {
// SDK callbacks may outlive the facade (a test, a restart): they reach it through a weak
// reference and do nothing once it is gone.
template <class F>
auto Weakly(MediationSdk* self, F f) {
  // The wrapper passes on whatever arguments the event supplies, so a handler's parameter list
  // must fit its event: InitializeRequests takes none, while the advertisement handlers take the
  // unit id and further details.
  return [ref = ObjectRef<MediationSdk>(self), f](auto&&... args) {
    if (MediationSdk* sdk = ref.get()) (sdk->*f)(args...);
  };
}

// A query value: anything but the unreserved characters is percent-encoded.
std::string QueryValue(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Reading bytes as unsigned keeps isalnum defined for values above 127 and keeps the shifted
  // value a valid index into kHex. A UTF-8 letter of two bytes becomes two percent groups.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      // High half first: a slash is 0x2F, so c >> 4 is 2 and c & 15 is 15, which gives "%2F".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void LogEvent(const std::string& name) {
  AnalyticsService::Get().LogEvent(name);
}
}  // namespace

// ---------------------------------------------------------------- the single facade

ObjectRef<MediationSdk> MediationSdk::Instance() {
  // The search runs only while no live facade is recorded, and lets a caller reach the facade
  // before its Awake has run. If nothing is found the result is an empty reference, and the next
  // call searches again.
  if (!_instance) {
    for (GameObject* root : Runtime::Get().roots()) {
      if (auto* found = root->GetComponentInChildren<MediationSdk>(true)) {
        _instance = found;
        DontDestroyOnLoad(found->gameObject());
        break;
      }
    }
  }
  return _instance;
}

bool MediationSdk::IsTheInstance() const {
  return _instance.get() == this;
}

void MediationSdk::Awake() {
  // There are three cases. With no facade yet, this object takes the role. If Instance() has
  // already chosen this object, neither branch applies and initialization goes on below. If
  // another object holds the role, this duplicate is destroyed and returns before it can start the
  // SDKs a second time.
  if (!_instance) {
    _instance = this;
    DontDestroyOnLoad(gameObject());
  } else if (!IsTheInstance()) {
    Destroy(gameObject());
    return;
  }

  MobileAds::Get().Initialize([self = ObjectRef<MediationSdk>(this)] {
    if (!self) return;
    Debug::Log("Mobile Ads Initialized");
    // Must be set before the request on the next line, which returns early while the flag is
    // false.
    self->initSuccess = true;
    self->RequestLoadingInterstitial();
  });
  AdMediation& mediation = AdMediation::Get();
  // The handler is added and the key is set before InitializeSdk, so that a quick completion is
  // not missed.
  mediation.OnSdkInitializedEvent.Add(Weakly(this, &MediationSdk::InitializeRequests));
  mediation.SetSdkKey(mediationSdkKey);
  mediation.InitializeSdk();
}

void MediationSdk::Start() {
  // A duplicate turned away in Awake starts no second dependency check.
  if (!IsTheInstance()) return;
  // The check completes on the analytics service's own thread: it may only switch collection
  // on or log, both of which are safe from there.
  AnalyticsService::Get().CheckAndFixDependenciesAsync([](DependencyStatus status) {
    if (status == DependencyStatus::Available) {
      AnalyticsService::Get().SetAnalyticsCollectionEnabled(true);
    } else {
      Debug::LogError("Could not resolve all analytics dependencies: " +
                      std::string(kDependencyStatusNames.Name(status)));
    }
  });
}

void MediationSdk::OnApplicationPause(bool paused) {
  // Acts only on the return to the foreground; going into the background also calls this method,
  // with paused true.
  if (!paused && IsTheInstance()) ShowAdIfReady();
}

// ---------------------------------------------------------------- ad-mediation advertisements

void MediationSdk::InitializeRequests() {
  // For interstitial and rewarded, the handlers are added before the first load, so even an
  // immediate failure finds its retry in place. App-open gets only its handler here; its first
  // load comes from ShowAdIfReady. This method should run once, because a second run would add
  // each handler again and double the later requests.
  AdMediation& m = AdMediation::Get();
  m.Events(AdFormat::AppOpen)
      .OnAdHiddenEvent.Add(Weakly(this, &MediationSdk::OnAppOpenDismissedEvent));

  AdMediation::Callbacks& inter = m.Events(AdFormat::Interstitial);
  inter.OnAdLoadFailedEvent.Add(Weakly(this, &MediationSdk::OnInterstitialLoadFailedEvent));
  inter.OnAdHiddenEvent.Add(Weakly(this, &MediationSdk::OnInterstitialHiddenEvent));
  inter.OnAdDisplayFailedEvent.Add(
      Weakly(this, &MediationSdk::OnInterstitialAdFailedToDisplayEvent));
  inter.OnAdRevenuePaidEvent.Add(Weakly(this, &MediationSdk::OnAdRevenuePaidEvent));
  RequestInterstitial();

  AdMediation::Callbacks& rewarded = m.Events(AdFormat::Rewarded);
  rewarded.OnAdLoadFailedEvent.Add(Weakly(this, &MediationSdk::OnRewardedAdLoadFailedEvent));
  rewarded.OnAdHiddenEvent.Add(Weakly(this, &MediationSdk::OnRewardedAdHiddenEvent));
  rewarded.OnAdDisplayFailedEvent.Add(
      Weakly(this, &MediationSdk::OnRewardedAdFailedToDisplayEvent));
  rewarded.OnAdReceivedRewardEvent.Add(
      Weakly(this, &MediationSdk::OnRewardedAdReceivedRewardEvent));
  rewarded.OnAdRevenuePaidEvent.Add(Weakly(this, &MediationSdk::OnAdRevenuePaidEvent));
  RequestRewarded();
}

void MediationSdk::RequestInterstitial() {
  AdMediation::Get().LoadAd(AdFormat::Interstitial, InterstitialID);
}

void MediationSdk::RequestRewarded() {
  AdMediation::Get().LoadAd(AdFormat::Rewarded, RewardedID);
}

void MediationSdk::OnInterstitialLoadFailedEvent(const std::string&, const AdError&) {
  // Retrying after a pause keeps a device without a network from requesting in a tight loop. Each
  // further failure schedules another try. Invoke finds the method by its registered name.
  Invoke("RequestInterstitial", 3);
}
void MediationSdk::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
  // A shown interstitial is used up, so the next one is requested as soon as it is hidden.
  RequestInterstitial();
}
void MediationSdk::OnInterstitialAdFailedToDisplayEvent(const std::string&, const AdError&,
                                                        const AdInfo&) {
  RequestInterstitial();
}

void MediationSdk::OnRewardedAdLoadFailedEvent(const std::string&, const AdError&) {
  Invoke("RequestRewarded", 3);
}
void MediationSdk::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
  RequestRewarded();
}
void MediationSdk::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdError&,
                                                    const AdInfo&) {
  RequestRewarded();
}
void MediationSdk::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&,
                                                   const AdInfo&) {
  // Only the fact of the reward is passed on; the amount and kind in AdReward are ignored. The
  // next load is left to the hidden handler, so requesting one here as well would duplicate it.
  OnRewardedVideoCompletedEvent.Invoke();
}

void MediationSdk::OnAppOpenDismissedEvent(const std::string&, const AdInfo&) {
  AdMediation::Get().LoadAd(AdFormat::AppOpen, AppOpenID);
}

void MediationSdk::ShowInterstitial() {
  AdMediation& m = AdMediation::Get();
  // When nothing is ready the call does nothing and starts no load, since the load and retry
  // callbacks already take care of that.
  if (m.IsAdReady(AdFormat::Interstitial, InterstitialID))
    m.ShowAd(AdFormat::Interstitial, InterstitialID);
}

void MediationSdk::ShowRewarded() {
  AdMediation& m = AdMediation::Get();
  if (m.IsAdReady(AdFormat::Rewarded, RewardedID)) m.ShowAd(AdFormat::Rewarded, RewardedID);
}

bool MediationSdk::isRewardedAvailable() {
  return AdMediation::Get().IsAdReady(AdFormat::Rewarded, RewardedID);
}

void MediationSdk::ShowAdIfReady() {
  AdMediation& m = AdMediation::Get();
  // A call that finds nothing ready only starts a load, so the advertisement appears at a later
  // call, typically the next return to the foreground. Dismissing it loads the following one.
  if (m.IsAdReady(AdFormat::AppOpen, AppOpenID))
    m.ShowAd(AdFormat::AppOpen, AppOpenID);
  else
    m.LoadAd(AdFormat::AppOpen, AppOpenID);
}

// ---------------------------------------------------------------- banners

void MediationSdk::ShowBanner() {
  if (!initSuccess) {
    Debug::Log("Mobile Ads Initialization Failed");
    return;
  }
  // A banner that already exists makes a repeated call harmless, so its unit and position are read
  // only at creation. HideBanner clears the pointer, and the next ShowBanner creates and loads a
  // new view.
  if (bannerView_) return;
  bannerView_ = MobileAds::Get().CreateBanner(BannerID, AdSize::Banner(), bannerPosition);
  bannerView_->LoadAd(AdRequest{});
  bannerView_->Show();
}

void MediationSdk::HideBanner() {
  if (!bannerView_) return;
  bannerView_->Hide();
  bannerView_->Destroy();
  bannerView_.reset();
}

void MediationSdk::ShowRectBanner() {
  if (!initSuccess) {
    Debug::Log("Mobile Ads Initialization Failed");
    return;
  }
  if (rectBannerView_) return;
  // The size is read here only: changing width or height affects the next rectangle banner created
  // after HideRectBanner.
  rectBannerView_ = MobileAds::Get().CreateBanner(RectID, AdSize{width, height}, rectPosition);
  rectBannerView_->LoadAd(AdRequest{});
  rectBannerView_->Show();
}

void MediationSdk::HideRectBanner() {
  if (!rectBannerView_) return;
  rectBannerView_->Destroy();
  rectBannerView_.reset();
}

// ---------------------------------------------------------------- loading interstitial

void MediationSdk::RequestLoadingInterstitial() {
  if (!initSuccess) {
    Debug::Log("Mobile Ads Initialization Failed");
    return;
  }
  // The previous advertisement is released before the new request, so until the new one arrives
  // ShowLoading finds none and only logs.
  if (loadingIntAd_) {
    loadingIntAd_->Destroy();
    loadingIntAd_.reset();
  }
  Debug::Log("Loading Interstitial");
  MobileAds::Get().LoadInterstitial(
      LoadingID, AdRequest{},
      [self = ObjectRef<MediationSdk>(this)](std::shared_ptr<InterstitialAd> ad,
                                             const AdError* error) {
        if (!self) return;
        // Either a missing advertisement or an error counts as failure. The error may be null when
        // only the advertisement is missing, hence the test before its message is read.
        if (!ad || error) {
          Debug::LogError("nterstitial Failed To Load Ad With Error : " +
                          (error ? error->message : std::string()));
          return;
        }
        Debug::Log("Interstitial Loaded With Response : " + ad->GetResponseInfo());
        // The member keeps the advertisement alive until the next request replaces it.
        self->loadingIntAd_ = ad;
        self->RegisterEventHandlersInterstitial(*ad);
      });
}

void MediationSdk::RegisterEventHandlersInterstitial(InterstitialAd& adRequestINT) {
  // Handlers that only log capture nothing; the two that request a new advertisement hold a
  // reference to the facade and test it first.
  adRequestINT.OnAdPaid.Add([](const AdValue& value) {
    Debug::Log("Interstitial Paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
  });
  adRequestINT.OnAdImpressionRecorded.Add([] { Debug::Log("Interstitial Recorded Impression."); });
  adRequestINT.OnAdClicked.Add([] { Debug::Log("Interstitial Was Clicked."); });
  adRequestINT.OnAdFullScreenContentOpened.Add(
      [] { Debug::Log("Interstitial Full Ccreen Content Opened."); });
  // Closing and failing to open both lead to a new request, so either outcome brings in the next
  // loading interstitial.
  adRequestINT.OnAdFullScreenContentClosed.Add([self = ObjectRef<MediationSdk>(this)] {
    Debug::Log("Interstitial Full Screen Content Closed.");
    if (self) self->RequestLoadingInterstitial();
  });
  adRequestINT.OnAdFullScreenContentFailed.Add(
      [self = ObjectRef<MediationSdk>(this)](const AdError& error) {
        Debug::LogError("Interstitial Failed To Open Full Screen Content With Error : " +
                        error.message);
        if (self) self->RequestLoadingInterstitial();
      });
}

void MediationSdk::ShowLoading() {
  if (loadingIntAd_ && loadingIntAd_->CanShowAd()) {
    Debug::Log("Showing Interstitial");
    loadingIntAd_->Show();
    // Logged as soon as Show has been called, without waiting for the opened callback.
    OnInterstitialShownEvent();
  } else {
    Debug::LogError("Interstitial Not Ready Yet");
  }
}

// ---------------------------------------------------------------- outside pages

void MediationSdk::RateUs() {
  // The identifier is encoded as a query value. One made of letters, digits and dots, such as
  // com.example.game, passes through unchanged.
  Application::OpenURL("https://" + Settings::GetString("app.storeHost") +
                       "/store/apps/details?id=" + QueryValue(Application::identifier()));
}

void MediationSdk::MoreFun() {
  Application::OpenURL(moreFunURL);
}

// ---------------------------------------------------------------- analytics

void MediationSdk::OnLevelStartEvent(int level) {
  // The level number is part of the event name, so level 7 gives "level_7_start", and every level
  // has its own events.
  LogEvent("level_" + std::to_string(level) + "_start");
}
void MediationSdk::OnLevelCompleteEvent(int level) {
  LogEvent("level_" + std::to_string(level) + "_completed");
}
void MediationSdk::OnLevelFailedEvent(int level) {
  LogEvent("level_" + std::to_string(level) + "_failed");
}
void MediationSdk::OnLevelSelectionEvent() {
  LogEvent("level_selection");
}
void MediationSdk::OnPlayerSelectionEvent() {
  LogEvent("player_selection");
}
void MediationSdk::OnRewardedShownEvent() {
  LogEvent("rewarded_shown");
}
void MediationSdk::OnInterstitialShownEvent() {
  LogEvent("interstitial_shown");
}
void MediationSdk::EventLog(const std::string& str) {
  LogEvent(str);
}

void MediationSdk::OnAdRevenuePaidEvent(const std::string&, const AdInfo& impressionData) {
  // Both the interstitial and the rewarded revenue events arrive here; the ad_format parameter
  // tells them apart.
  AnalyticsService::Get().LogEvent("max_impression",
                                   {{"ad_platform", Settings::GetString("analytics.adPlatform")},
                                    {"ad_source", impressionData.networkName},
                                    {"ad_unit_name", impressionData.adUnitId},
                                    {"ad_format", impressionData.format},
                                    {"value", impressionData.revenue},
                                    {"currency", std::string("USD")}});
}
