// MediationSdk.h — the game's one advertisement facade: keeps interstitial, rewarded, app-open
// and loading advertisements loaded, shows them and the two banners, reports analytics events,
// and tells the game through OnRewardedVideoCompletedEvent that a rewarded advertisement paid.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/Event.h"
#include "platform/sdk/InterstitialAd.h"

// One object holds this role at a time and is kept across scene loads. The two SDKs are handled
// differently: mediation advertisements are addressed by their unit id strings and held by that
// SDK, while banners and the loading interstitial are objects this class holds through the
// pointers at its end. Callbacks reach the class through weak references, so it may be destroyed
// while requests are still running.
class MediationSdk : public Behaviour {
public:
  using CompleteRewarded = std::function<void()>;

  std::string moreFunURL;                        // the maker's page of other games
  AdPosition rectPosition = AdPosition::Bottom;  // rectangle banner's screen position
  // Both sizes start at zero, so they need real values before ShowRectBanner creates the view.
  int width = 0;                                 // rectangle banner size, banner SDK units
  int height = 0;
  AdPosition bannerPosition = AdPosition::Bottom;  // standard banner's screen position
  std::string RectID;                              // banner SDK ad units
  std::string BannerID;
  std::string LoadingID;
  // Must be filled in before Awake, which hands it to the mediation SDK just before starting it.
  std::string mediationSdkKey;  // ad-mediation SDK key and ad units
  std::string AppOpenID;
  std::string InterstitialID;
  std::string RewardedID;
  // Set by the callback that Awake registers, and not cleared anywhere in this class. While it is
  // false, both banner show methods and the loading request log a message and return; the
  // mediation formats do not consult it.
  bool initSuccess = false;  // the banner SDK has finished initializing

  // The single facade; looks for one among the loaded objects when none is set yet.
  static ObjectRef<MediationSdk> Instance();
  // Fired each time a rewarded advertisement grants its reward; handlers take no arguments.
  static inline Event<> OnRewardedVideoCompletedEvent;

  // Uses the mediation SDK and stays silent when nothing is ready. ShowLoading shows a different
  // advertisement, from the banner SDK, and logs an error when it has none.
  void ShowInterstitial();
  void ShowLoading();
  void ShowRewarded();
  // Suits enabling a reward button; ShowRewarded makes the same test again, because readiness can
  // change in between.
  bool isRewardedAvailable();
  void ShowBanner();
  // Destroys the view rather than just concealing it, so showing it again costs a new load. Does
  // nothing when no banner exists.
  void HideBanner();
  void ShowRectBanner();
  void HideRectBanner();
  // Called on each return to the foreground, and also open to the game.
  void ShowAdIfReady();
  void OnAppOpenDismissedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void RateUs();
  void MoreFun();

  // Analytics events.
  void OnLevelStartEvent(int level);
  void OnLevelCompleteEvent(int level);
  void OnLevelFailedEvent(int level);
  void OnLevelSelectionEvent();
  void OnPlayerSelectionEvent();
  void OnRewardedShownEvent();
  void OnInterstitialShownEvent();
  void EventLog(const std::string& str);

  // These three tests tell whether the object exists, not whether it is visible. A banner counts
  // from ShowBanner on, even before its content has loaded, but the loading interstitial counts
  // only after a successful load.
  bool hasBanner() const { return bannerView_ != nullptr; }
  bool hasRectBanner() const { return rectBannerView_ != nullptr; }
  bool hasLoadingInterstitial() const { return loadingIntAd_ != nullptr; }

  // The strings are the names by which Invoke finds a method. RequestInterstitial and
  // RequestRewarded are listed for that reason although they are private: renaming either means
  // changing its string here and in the failure handler that schedules it.
  static void Describe(TypeBuilder<MediationSdk>& t) {
    t.Field<&MediationSdk::moreFunURL>("moreFunURL")
        .Field<&MediationSdk::rectPosition>("rectPosition")
        .Field<&MediationSdk::width>("width")
        .Field<&MediationSdk::height>("height")
        .Field<&MediationSdk::bannerPosition>("bannerPosition")
        .Field<&MediationSdk::RectID>("RectID")
        .Field<&MediationSdk::BannerID>("BannerID")
        .Field<&MediationSdk::LoadingID>("LoadingID")
        .Field<&MediationSdk::mediationSdkKey>("mediationSdkKey")
        .Field<&MediationSdk::AppOpenID>("AppOpenID")
        .Field<&MediationSdk::InterstitialID>("InterstitialID")
        .Field<&MediationSdk::RewardedID>("RewardedID")
        .Field<&MediationSdk::initSuccess>("initSuccess")
        .Property<&MediationSdk::hasBanner>("bannerView")
        .Property<&MediationSdk::hasRectBanner>("rectBannerView")
        .Property<&MediationSdk::hasLoadingInterstitial>("loadingIntAd")
        .Method<&MediationSdk::ShowInterstitial>("ShowInterstitial")
        .Method<&MediationSdk::ShowLoading>("ShowLoading")
        .Method<&MediationSdk::ShowRewarded>("ShowRewarded")
        .Method<&MediationSdk::ShowBanner>("ShowBanner")
        .Method<&MediationSdk::HideBanner>("HideBanner")
        .Method<&MediationSdk::ShowRectBanner>("ShowRectBanner")
        .Method<&MediationSdk::HideRectBanner>("HideRectBanner")
        .Method<&MediationSdk::ShowAdIfReady>("ShowAdIfReady")
        .Method<&MediationSdk::RateUs>("RateUs")
        .Method<&MediationSdk::MoreFun>("MoreFun")
        .Method<&MediationSdk::OnLevelStartEvent>("OnLevelStartEvent")
        .Method<&MediationSdk::OnLevelCompleteEvent>("OnLevelCompleteEvent")
        .Method<&MediationSdk::OnLevelFailedEvent>("OnLevelFailedEvent")
        .Method<&MediationSdk::OnLevelSelectionEvent>("OnLevelSelectionEvent")
        .Method<&MediationSdk::OnPlayerSelectionEvent>("OnPlayerSelectionEvent")
        .Method<&MediationSdk::OnRewardedShownEvent>("OnRewardedShownEvent")
        .Method<&MediationSdk::OnInterstitialShownEvent>("OnInterstitialShownEvent")
        .Method<&MediationSdk::EventLog>("EventLog")
        .Method<&MediationSdk::RequestInterstitial>("RequestInterstitial")
        .Method<&MediationSdk::RequestRewarded>("RequestRewarded");
  }

protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

private:
  void RequestLoadingInterstitial();
  // Handlers belong to one advertisement object, so this runs once for each one loaded; a second
  // run on the same object would double its log lines and requests.
  void RegisterEventHandlersInterstitial(InterstitialAd& adRequestINT);
  void InitializeRequests();
  void RequestInterstitial();
  void RequestRewarded();

  // The handlers below leave most parameters unused, but must keep them, because the events pass
  // them all.
  void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const AdError& errorInfo);
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const AdError& errorInfo,
                                            const AdInfo& adInfo);
  void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const AdError& errorInfo);
  void OnRewardedAdHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const AdError& errorInfo,
                                        const AdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward,
                                       const AdInfo& adInfo);
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& impressionData);

  bool IsTheInstance() const;

  // Does not keep the object alive: once the facade is destroyed the reference tests false, and
  // the next Instance() or Awake can fill the role again.
  static inline ObjectRef<MediationSdk> _instance;

  // Null means no banner. The hide methods call Destroy on the view before they reset the pointer.
  std::unique_ptr<BannerView> bannerView_;
  std::unique_ptr<BannerView> rectBannerView_;
  // Shared because the SDK's load callback delivers a shared pointer. Empty before the first load,
  // during a reload and after a failed load.
  std::shared_ptr<InterstitialAd> loadingIntAd_;
};
