/*
 * Checks the facade that puts two advertisement SDKs and the analytics behind one object: when it
 * loads each slot, what it agrees to show, how it reloads and which events it logs. The tests play
 * the network by hand, marking a slot ready or failed, paying a reward or closing the
 * advertisement, and let a frame pass where a callback must reach the facade first. Load counters
 * include the load made at initialization, so an expected 2 usually means one reload. The facade
 * and its reward event are static and shared by the scenes.
 */
#include "services/MediationSdk.h"

#include <fstream>

#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "support/ServicesScene.h"

namespace {
class MediationSdkTest : public ServicesScene {
protected:
  // The facade loaded and through its first frame, where both SDKs finish initializing.
  void StartFacade() {
    LoadFixture("services/fixtures/facade.json");
    Frames(1);
  }
  // Valid only once a facade fixture is loaded, since the instance pointer is dereferenced
  // directly.
  static MediationSdk& Facade() { return *MediationSdk::Instance(); }
  static int Loads(AdSlot slot) { return Ads().loads(slot); }
};

TEST_F(MediationSdkTest, OneFacadeLivesAcrossScenes) {
  StartFacade();
  EXPECT_EQ(Ads().sdkKey(), "key-123");
  EXPECT_TRUE(Get<bool>("/Ads", "MediationSdk.initSuccess"));
  // This scene brings a facade of its own, /LaterAds. The first one has to survive the change of
  // scene with its unit ids, and the newcomer has to go without starting a load.
  LoadFixture("services/fixtures/second_facade.json");
  Frames(2);
  EXPECT_TRUE(Exists("/Ads"));
  EXPECT_FALSE(Exists("/LaterAds"));
  EXPECT_EQ(Facade().InterstitialID, "unit-interstitial");
  EXPECT_EQ(Loads(AdSlot::Interstitial), 1) << "the later copy requests nothing";
  EXPECT_EQ(Loads(AdSlot::Loading), 1);
}

// Three slots load as soon as their SDK is ready; app-open is left for the first return from the
// background.
TEST_F(MediationSdkTest, FirstLoadsFollowInitialization) {
  StartFacade();
  EXPECT_EQ(Loads(AdSlot::Interstitial), 1);
  EXPECT_EQ(Loads(AdSlot::Rewarded), 1);
  EXPECT_EQ(Loads(AdSlot::Loading), 1);
  EXPECT_EQ(Loads(AdSlot::AppOpen), 0) << "app-open loads on demand";
  EXPECT_TRUE(Debug::Contains("Mobile Ads Initialized"));
  EXPECT_TRUE(Debug::Contains("Loading Interstitial"));
}

// How each failure or close of a mediation advertisement leads to its next load.
struct ReloadCase {
  AdSlot slot;
  const char* what;  // "load failed", "display failed", "hidden"
  // Total loads one frame after the event. The load from initialization counts, so 1 means no
  // reload yet and 2 an immediate one.
  int loadsAtOnce;
  // Total loads a little more than three seconds after the event; 2 in every row means exactly one
  // reload, whether immediate or delayed.
  int loadsAfter3s;
};

// Built on SceneTest for its parameter and not on ServicesScene, so it reaches the ad network
// directly and resets it itself; otherwise load counts and ready slots could carry over into the
// next case.
class ReloadRulesTest : public SceneTest<ReloadCase> {
protected:
  void TearDown() override {
    LocalAdNetwork::Get().Reset(false);
    SceneTestBase::TearDown();
  }
};

TEST_P(ReloadRulesTest, ReloadsAsTheRuleSays) {
  const ReloadCase& c = GetParam();
  LocalAdNetwork& ads = LocalAdNetwork::Get();
  LoadFixture("services/fixtures/facade.json");
  Frames(1);
  MediationSdk& facade = *MediationSdk::Instance();
  auto show = [&] {
    c.slot == AdSlot::Interstitial ? facade.ShowInterstitial() : facade.ShowRewarded();
  };
  if (std::string(c.what) == "load failed") {
    ASSERT_TRUE(ads.FailLoad(c.slot));
  } else if (std::string(c.what) == "display failed") {
    // The order matters: app-open must be on screen before the slot under test is shown, or that
    // show would succeed and the case would test nothing.
    ads.SetReady(AdSlot::AppOpen, true);
    facade.ShowAdIfReady();  // covers the screen, so the next show fails
    ads.SetReady(c.slot, true);
    show();
  } else {
    ads.SetReady(c.slot, true);
    show();
    // Stops the case if the show did not happen, because Close() would then not be closing the
    // slot under test.
    ASSERT_EQ(ads.showing(), c.slot);
    ads.Close();
  }
  Frames(1);
  EXPECT_EQ(ads.loads(c.slot), c.loadsAtOnce);
  // Together with the frame above this stays just short of the three-second delay, and the 0.2
  // below passes it. For slots that reloaded at once, the unchanged count shows that no delayed
  // retry follows as well.
  Advance(2.9);
  EXPECT_EQ(ads.loads(c.slot), c.loadsAtOnce);
  Advance(0.2);
  EXPECT_EQ(ads.loads(c.slot), c.loadsAfter3s);
}

// Both slots follow one rule: a failed load waits three seconds before the next, while a failed
// display or a close loads again at once.
INSTANTIATE_TEST_SUITE_P(Rules, ReloadRulesTest,
                         testing::Values(ReloadCase{AdSlot::Interstitial, "load failed", 1, 2},
                                         ReloadCase{AdSlot::Interstitial, "display failed", 2, 2},
                                         ReloadCase{AdSlot::Interstitial, "hidden", 2, 2},
                                         ReloadCase{AdSlot::Rewarded, "load failed", 1, 2},
                                         ReloadCase{AdSlot::Rewarded, "display failed", 2, 2},
                                         ReloadCase{AdSlot::Rewarded, "hidden", 2, 2}));

TEST_F(MediationSdkTest, LoadRetryWaitsWhileTheGameIsPaused) {
  StartFacade();
  ASSERT_TRUE(Ads().FailLoad(AdSlot::Interstitial));
  Frames(1);
  // With the time scale at 0 the retry clock stands still, so 20 seconds of frames bring no load.
  Time::timeScale = 0;
  Advance(20);
  EXPECT_EQ(Loads(AdSlot::Interstitial), 1);
  Time::timeScale = 1;
  // Once time runs again the delay still has to pass, and 3.05 seconds is just enough for one
  // retry.
  Advance(3.05);
  EXPECT_EQ(Loads(AdSlot::Interstitial), 2);
  ASSERT_TRUE(Ads().FailLoad(AdSlot::Interstitial));
  // Ten seconds would hold three retries if the delay repeated. Only one comes, because the
  // retried load has not failed: 1 at the start, 1 after each of two failures, 3 in all.
  Advance(10);
  EXPECT_EQ(Loads(AdSlot::Interstitial), 3) << "one retry per failure";
}

TEST_F(MediationSdkTest, OnlyReadyAdvertisementsShow) {
  StartFacade();
  // Both slots are still loading at this point, so neither call may put anything on screen.
  Facade().ShowInterstitial();
  Facade().ShowRewarded();
  EXPECT_FALSE(Facade().isRewardedAvailable());
  EXPECT_EQ(Ads().showing(), std::nullopt);
  Frames(1);
  EXPECT_EQ(Loads(AdSlot::Interstitial), 1) << "a show that is not ready requests nothing";

  KeyValueStore::Instance().SetInt("RemoveAds", 1);  // the facade itself never reads it
  Ads().SetReady(AdSlot::Rewarded, true);
  EXPECT_TRUE(Facade().isRewardedAvailable());
  Facade().ShowRewarded();
  EXPECT_EQ(Ads().showing(), AdSlot::Rewarded);
}

TEST_F(MediationSdkTest, OneBannerOfEachKind) {
  StartFacade();
  Facade().ShowBanner();
  // Every show and hide is repeated on purpose: a second call in the same state must change
  // nothing.
  Facade().ShowBanner();
  Facade().ShowRectBanner();
  Facade().ShowRectBanner();
  EXPECT_TRUE(Ads().IsBannerOnScreen(true));
  EXPECT_TRUE(Ads().IsBannerOnScreen(false));
  // Tells the two kinds apart: true asks for the plain banner, false for the rectangular one, and
  // hiding one leaves the other up.
  Facade().HideBanner();
  EXPECT_FALSE(Ads().IsBannerOnScreen(true));
  EXPECT_TRUE(Ads().IsBannerOnScreen(false));
  Facade().HideBanner();
  Facade().HideRectBanner();
  Facade().HideRectBanner();
  EXPECT_FALSE(Ads().IsBannerOnScreen(false));
  Facade().ShowBanner();
  EXPECT_TRUE(Ads().IsBannerOnScreen(true)) << "a hidden banner can come back";
}

TEST_F(MediationSdkTest, BannersWaitForTheBannerSdk) {
  // Holds both SDKs back until CompleteInitialization() is called for them; it has to be set
  // before the facade loads and starts them.
  Settings::Set("sdk.manualInit", Value(true));
  StartFacade();
  Facade().ShowBanner();
  Facade().ShowRectBanner();
  EXPECT_FALSE(Ads().IsBannerOnScreen(true));
  EXPECT_FALSE(Ads().IsBannerOnScreen(false));
  EXPECT_TRUE(Debug::Contains("Mobile Ads Initialization Failed"));
  EXPECT_EQ(Loads(AdSlot::Loading), 0);
  // Finishing only the banner SDK shows which slot belongs to which: the loading interstitial
  // starts its first load, while the mediation interstitial stays at 0.
  Ads().CompleteInitialization(AdSdk::Banner);
  Frames(1);
  EXPECT_FALSE(Ads().IsBannerOnScreen(true)) << "nothing retries the refused banner";
  EXPECT_EQ(Loads(AdSlot::Loading), 1);
  EXPECT_EQ(Loads(AdSlot::Interstitial), 0) << "the mediation SDK is still initializing";
}

TEST_F(MediationSdkTest, LoadingInterstitialCycles) {
  StartFacade();
  // Nothing is ready yet, so this only logs; it neither shows an advertisement nor keeps the
  // request for later.
  Facade().ShowLoading();
  EXPECT_TRUE(Debug::Contains("Interstitial Not Ready Yet"));
  Ads().SetReady(AdSlot::Loading, true);
  Frames(1);
  EXPECT_TRUE(
      Debug::Contains("Interstitial Loaded With Response : { network: Local Test Network, ad unit: "
                      "unit-loading }"));
  EXPECT_TRUE(Get<bool>("/Ads", "MediationSdk.loadingIntAd"));

  // The texts checked from here on must come from this show and not from the refused one above.
  Debug::Clear();
  Facade().ShowLoading();
  EXPECT_TRUE(Debug::Contains("Showing Interstitial"));
  EXPECT_EQ(Ads().showing(), AdSlot::Loading);
  // Checked before the next frame: the facade logs this event as it shows the advertisement,
  // without waiting for the SDK's callbacks.
  EXPECT_EQ(EventNames(), std::vector<std::string>{"interstitial_shown"});
  Frames(1);
  // The text must match the logged one letter for letter, so changing the spelling on one side
  // only makes this check fail.
  EXPECT_TRUE(Debug::Contains("Interstitial Full Ccreen Content Opened."));
  EXPECT_TRUE(Debug::Contains("Interstitial Recorded Impression."));
  EXPECT_TRUE(Debug::Contains("Interstitial Paid 12500 USD."));

  Ads().Close();
  Frames(1);
  EXPECT_TRUE(Debug::Contains("Interstitial Full Screen Content Closed."));
  EXPECT_EQ(Loads(AdSlot::Loading), 2);
  // The reload has started but is not ready, so the flag stays false until the slot is marked
  // ready again.
  EXPECT_FALSE(Get<bool>("/Ads", "MediationSdk.loadingIntAd"));
  Ads().SetReady(AdSlot::Loading, true);
  Frames(1);
  Facade().ShowLoading();
  EXPECT_EQ(Ads().showing(), AdSlot::Loading) << "the next start can show the new one";
}

TEST_F(MediationSdkTest, FailedLoadingInterstitialIsNotRetried) {
  StartFacade();
  ASSERT_TRUE(Ads().FailLoad(AdSlot::Loading));
  // Ten times the three-second delay of the mediation slots, so a retry by the same rule would be
  // seen.
  Advance(30);
  EXPECT_TRUE(Debug::Contains("nterstitial Failed To Load Ad With Error : no fill"));
  EXPECT_EQ(Loads(AdSlot::Loading), 1);
  Facade().ShowLoading();
  EXPECT_TRUE(Debug::Contains("Interstitial Not Ready Yet"));
}

TEST_F(MediationSdkTest, LoadingInterstitialThatCannotOpenLoadsAgain) {
  StartFacade();
  Ads().SetReady(AdSlot::Loading, true);
  Ads().SetReady(AdSlot::Rewarded, true);
  Frames(1);
  // The rewarded advertisement has to go first: it takes the screen, and the loading one then
  // fails to open. Unlike a failed load, this failure does lead to a new load, hence the 2 below.
  Facade().ShowRewarded();
  Facade().ShowLoading();  // can show, but the rewarded one covers the screen
  Frames(1);
  EXPECT_TRUE(Debug::Contains(
      "Interstitial Failed To Open Full Screen Content With Error : another advertisement is on "
      "screen"));
  EXPECT_EQ(Loads(AdSlot::Loading), 2);
}

// A reward reaches every subscriber once, in the order they subscribed, and only while active.
TEST_F(MediationSdkTest, RewardReachesEachSubscriberOnce) {
  StartFacade();
  std::vector<std::string> order;
  // The event is static and outlives the test, while the handler refers to the local vector. The
  // id is kept so that the handler can be removed before the vector is gone.
  int id = MediationSdk::OnRewardedVideoCompletedEvent.Add([&] { order.push_back("second"); });
  auto rewardOnce = [&] {
    Ads().SetReady(AdSlot::Rewarded, true);
    Facade().ShowRewarded();
    Ads().Reward();
    Frames(1);
  };
  rewardOnce();
  // The panel in the scene is a second subscriber; its counter and its text both have to follow
  // the same single reward.
  EXPECT_EQ(Get<int>("/Panel", "SampleScene.countReward"), 1);
  EXPECT_EQ(Get<std::string>("/Panel/Rewards", "Text.text"), "1");
  EXPECT_EQ(order, std::vector<std::string>{"second"});

  // Only the panel stops counting while it is inactive. The handler added above belongs to no
  // object and hears the second reward, so order grows to 2.
  Find("/Panel")->SetActive(false);
  rewardOnce();
  EXPECT_EQ(Get<int>("/Panel", "SampleScene.countReward"), 1) << "an inactive panel hears nothing";
  EXPECT_EQ(order.size(), 2u);

  MediationSdk::OnRewardedVideoCompletedEvent.Remove(id);
  rewardOnce();  // no subscriber left
  EXPECT_EQ(order.size(), 2u);
  // One load at initialization and one after each of the three rewards; reloading does not depend
  // on anyone listening.
  EXPECT_EQ(Loads(AdSlot::Rewarded), 4);
}

TEST_F(MediationSdkTest, ClosedBeforeTheRewardPaysNothing) {
  StartFacade();
  Ads().SetReady(AdSlot::Rewarded, true);
  Facade().ShowRewarded();
  // Closed without Reward(), so the panel's counter stays at 0, yet the slot loads its next
  // advertisement as after any close.
  Ads().Close();
  Frames(1);
  EXPECT_EQ(Get<int>("/Panel", "SampleScene.countReward"), 0);
  EXPECT_EQ(Loads(AdSlot::Rewarded), 2);
}

TEST_F(MediationSdkTest, RevenueEventCarriesSixParametersInOrder) {
  StartFacade();
  // An impression worth 0 must still be reported with all its parameters, not dropped as empty.
  Settings::Set("ads.revenue", Value(0));
  Ads().SetReady(AdSlot::Rewarded, true);
  Facade().ShowRewarded();
  Frames(1);
  auto events = LocalAnalytics::Get().events();
  // Stops here if the count is wrong, since the lines below index the first event.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "max_impression");
  std::vector<std::string> names;
  for (const auto& p : events[0].parameters) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                             "ad_format", "value", "currency"}));
  const auto& p = events[0].parameters;
  // std::get throws when a parameter holds another type, so these lines check the types too: five
  // texts and one double, the value.
  EXPECT_EQ(std::get<std::string>(p[0].value), "LocalAds");
  EXPECT_EQ(std::get<std::string>(p[1].value), "Local Test Network");
  EXPECT_EQ(std::get<std::string>(p[2].value), "unit-rewarded");
  EXPECT_EQ(std::get<std::string>(p[3].value), "REWARDED");
  EXPECT_EQ(std::get<double>(p[4].value), 0.0);
  EXPECT_EQ(std::get<std::string>(p[5].value), "USD");

  // The screen must be free before each further show, because an advertisement cannot open over
  // another one.
  Ads().Close();
  Ads().SetReady(AdSlot::Interstitial, true);
  Ads().SetReady(AdSlot::AppOpen, true);
  Facade().ShowInterstitial();
  Ads().Close();
  Facade().ShowAdIfReady();
  Frames(1);
  // One event comes from the rewarded show and one from the interstitial; the app-open show adds
  // none.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"max_impression", "max_impression"}))
      << "app-open revenue is not reported, and a mediation interstitial logs no shown event";
}

TEST_F(MediationSdkTest, AppOpenShowsOnReturnOnceLoaded) {
  StartFacade();
  // Set so that the test also shows that app-open ignores this key, as the rewarded slot does
  // above.
  KeyValueStore::Instance().SetInt("RemoveAds", 1);
  Runtime::Get().ApplicationPause(true);
  EXPECT_EQ(Loads(AdSlot::AppOpen), 0) << "nothing happens going to the background";
  Runtime::Get().ApplicationPause(false);
  EXPECT_EQ(Ads().showing(), std::nullopt);
  EXPECT_EQ(Loads(AdSlot::AppOpen), 1) << "the first return only starts a load";
  Ads().SetReady(AdSlot::AppOpen, true);
  // The slot is ready by now, so this return shows it instead of starting another load.
  Runtime::Get().ApplicationPause(false);
  EXPECT_EQ(Ads().showing(), AdSlot::AppOpen);
  Ads().Close();
  Frames(1);
  EXPECT_EQ(Loads(AdSlot::AppOpen), 2) << "a dismissal loads the next one";
}

TEST_F(MediationSdkTest, OpensTheStoreListingAndTheMakersPage) {
  StartFacade();
  Facade().RateUs();
  Facade().MoreFun();
  EXPECT_EQ(
      Application::openedURLs(),
      (std::vector<std::string>{"https://play.example.com/store/apps/details?id=com.citydrive.game",
                                "https://maker.example.com/games"}));
  // A space, & and = have to be escaped as %20, %26 and %3D. Left as they are, "&x=1" would be
  // read as a second query parameter and cut the identifier short.
  Application::SetIdentifier("com.city drive&x=1");
  Facade().RateUs();
  EXPECT_EQ(Application::openedURLs().back(),
            "https://play.example.com/store/apps/details?id=com.city%20drive%26x%3D1");
}

struct EventCase {
  // A plain function pointer, so the lambdas in the table must capture nothing; whatever they need
  // comes in through the facade argument.
  void (*fire)(MediationSdk&);
  const char* name;
};

class AnalyticsEventTest : public ServicesScene, public testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsEventTest, NamesTheEvent) {
  // Calls no Frames(1), unlike StartFacade(), so the events must be logged without waiting for the
  // advertisement SDKs to finish initializing.
  LoadFixture("services/fixtures/facade.json");
  GetParam().fire(*MediationSdk::Instance());
  EXPECT_EQ(EventNames(), std::vector<std::string>{GetParam().name});
  EXPECT_TRUE(LocalAnalytics::Get().events()[0].parameters.empty());
}

// The level number goes into the name unchanged, with no shift to counting from 1: level 0 gives
// level_0_start. EventLog takes a complete name and logs it as given.
INSTANTIATE_TEST_SUITE_P(
    Events, AnalyticsEventTest,
    testing::Values(
        EventCase{[](MediationSdk& m) { m.OnLevelStartEvent(0); }, "level_0_start"},
        EventCase{[](MediationSdk& m) { m.OnLevelStartEvent(9); }, "level_9_start"},
        EventCase{[](MediationSdk& m) { m.OnLevelCompleteEvent(3); }, "level_3_completed"},
        EventCase{[](MediationSdk& m) { m.OnLevelFailedEvent(12); }, "level_12_failed"},
        EventCase{[](MediationSdk& m) { m.OnLevelSelectionEvent(); }, "level_selection"},
        EventCase{[](MediationSdk& m) { m.OnPlayerSelectionEvent(); }, "player_selection"},
        EventCase{[](MediationSdk& m) { m.OnRewardedShownEvent(); }, "rewarded_shown"},
        EventCase{[](MediationSdk& m) { m.OnInterstitialShownEvent(); }, "interstitial_shown"},
        EventCase{[](MediationSdk& m) { m.EventLog("level_5_start"); }, "level_5_start"}));

TEST_F(MediationSdkTest, AnalyticsCollectionFollowsTheDependencyCheck) {
  StartFacade();
  // Collection is switched by the result of the check, so the test has to wait for it before
  // looking.
  LocalAnalytics::Get().WaitForCheck();
  EXPECT_TRUE(LocalAnalytics::Get().collectionEnabled());
}

TEST_F(MediationSdkTest, FailedDependencyCheckIsLogged) {
  // The stream is a temporary that closes at the end of this statement, so the file is on disk
  // before Open() is given its path. With a file in that place the folder cannot be created, and
  // the check fails.
  std::ofstream(userDataDir() / "blocked") << "a file where the folder should be";
  LocalAnalytics::Get().Open(userDataDir() / "blocked");
  StartFacade();
  LocalAnalytics::Get().WaitForCheck();
  EXPECT_TRUE(
      Debug::Contains("Could not resolve all analytics dependencies: UnavailablePermission"));
  EXPECT_FALSE(LocalAnalytics::Get().collectionEnabled());
  // A failed check turns collection off but does not block logging: the event must still be
  // recorded.
  Facade().OnLevelStartEvent(1);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"level_1_start"}) << "events still go in";
}
}  // namespace
