#include "platform/sdk/LocalAdNetwork.h"

#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/LocalBannerView.h"
#include "platform/sdk/MainThreadQueue.h"
#include "support/ServicesScene.h"

namespace {
// Every mediation callback of one format, in the order it arrived.
struct Recorder {
  // The order of entries matters, since the tests compare the whole list; a missing, extra or
  // early callback fails them alike.
  std::vector<std::string> calls;
  // Filled by the revenue callback alone, so it means nothing until "revenue" is in calls.
  AdInfo lastInfo;
  // Set by failed loads and failed shows alike; the last one wins.
  AdError lastError;

  // The handlers keep this recorder's address, so it must not move or go away while its events can
  // still fire. Listening to a second format would mix both into one list.
  void Listen(AdFormat format) {
    // Taken by reference, because handlers added to a copy would never be called.
    auto& e = LocalAdNetwork::Get().Events(format);
    e.OnAdLoadFailedEvent.Add([this](const std::string& unit, const AdError& error) {
      calls.push_back("load failed " + unit);
      lastError = error;
    });
    e.OnAdDisplayFailedEvent.Add([this](const std::string&, const AdError& error, const AdInfo&) {
      calls.push_back("display failed");
      lastError = error;
    });
    e.OnAdHiddenEvent.Add([this](const std::string&, const AdInfo&) { calls.push_back("hidden"); });
    e.OnAdReceivedRewardEvent.Add(
        [this](const std::string&, const AdReward&, const AdInfo&) { calls.push_back("reward"); });
    e.OnAdRevenuePaidEvent.Add([this](const std::string&, const AdInfo& info) {
      calls.push_back("revenue");
      lastInfo = info;
    });
  }
};

class LocalAdNetworkTest : public ServicesScene {};

TEST_F(LocalAdNetworkTest, ScriptedLoadsWaitUntilTold) {
  Recorder r;
  r.Listen(AdFormat::Interstitial);
  Ads().LoadAd(AdFormat::Interstitial, "inter-1");
  // Far longer than any load should need: in this mode time alone never fills a slot.
  Advance(30);
  EXPECT_FALSE(Ads().IsAdReady(AdFormat::Interstitial, "inter-1"));
  EXPECT_TRUE(r.calls.empty());

  // The result tells whether a load was waiting. The first call uses that load up, so the second
  // finds none.
  EXPECT_TRUE(Ads().FailLoad(AdSlot::Interstitial));
  EXPECT_FALSE(Ads().FailLoad(AdSlot::Interstitial)) << "only a waiting load can fail";
  EXPECT_TRUE(r.calls.empty()) << "callbacks wait for the end of the frame";
  Frames(1);
  EXPECT_EQ(r.calls, std::vector<std::string>{"load failed inter-1"});

  Ads().LoadAd(AdFormat::Interstitial, "inter-1");
  // Filling the slot ends the wait at once, with no frame in between, unlike the callbacks.
  Ads().SetReady(AdSlot::Interstitial, true);
  EXPECT_TRUE(Ads().IsAdReady(AdFormat::Interstitial, "inter-1"));
  EXPECT_FALSE(Ads().FailLoad(AdSlot::Interstitial)) << "a filled load no longer waits";
  // Requests are counted, not successes: the failed load and the filled one make 2.
  EXPECT_EQ(Ads().loads(AdSlot::Interstitial), 2);
}

TEST_F(LocalAdNetworkTest, FullScreenAdCoversInputNotTime) {
  Recorder r;
  r.Listen(AdFormat::Rewarded);
  Settings::Set("ads.revenue", Value(0.25));
  Ads().SetReady(AdSlot::Rewarded, true);
  // Time is stopped and the key held before the advertisement opens, so the checks can tell what
  // it changes: the key is hidden while it covers the game, and the time scale is left alone both
  // ways.
  Time::timeScale = 0;
  Input::SetKey(KeyCode::Escape, true);

  Ads().ShowAd(AdFormat::Rewarded, "rew-1");
  EXPECT_EQ(Ads().showing(), AdSlot::Rewarded);
  EXPECT_FALSE(Ads().IsAdReady(AdFormat::Rewarded, "rew-1")) << "a shown ad is used up";
  EXPECT_TRUE(Exists("/AdScreen"));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Time::timeScale, 0.0f);
  Frames(1);
  // Stops the test here if no revenue came, as lastInfo would then hold just its defaults.
  ASSERT_EQ(r.calls, std::vector<std::string>{"revenue"});
  EXPECT_EQ(r.lastInfo.networkName, "Local Test Network");
  EXPECT_EQ(r.lastInfo.adUnitId, "rew-1");
  EXPECT_EQ(r.lastInfo.format, "REWARDED");
  EXPECT_DOUBLE_EQ(r.lastInfo.revenue, 0.25);

  // In this mode Reward pays and closes in one step, so a single frame delivers both "reward" and
  // "hidden".
  EXPECT_TRUE(Ads().Reward());
  Frames(1);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"revenue", "reward", "hidden"}));
  EXPECT_EQ(Ads().showing(), std::nullopt);
  EXPECT_FALSE(Exists("/AdScreen"));
  // The key was held all along and is visible again without a new press.
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST_F(LocalAdNetworkTest, ClosingEarlyPaysNoReward) {
  Recorder r;
  r.Listen(AdFormat::Rewarded);
  Ads().SetReady(AdSlot::Rewarded, true);
  Ads().ShowAd(AdFormat::Rewarded, "rew-1");
  // Closing through the screen skips the reward, yet the revenue stands, because it is earned by
  // showing.
  Call("/AdScreen", "AdScreen.Close");
  Frames(1);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"revenue", "hidden"}));
  EXPECT_FALSE(Ads().Reward()) << "nothing is on screen to pay";
}

TEST_F(LocalAdNetworkTest, ShowingFailsWhenNotLoadedOrCovered) {
  Recorder inter;
  inter.Listen(AdFormat::Interstitial);
  // A show with nothing loaded is reported through the display-failed callback, again at the end
  // of the frame.
  Ads().ShowAd(AdFormat::Interstitial, "inter-1");
  Frames(1);
  EXPECT_EQ(inter.calls, std::vector<std::string>{"display failed"});
  EXPECT_EQ(inter.lastError.message, "no advertisement is loaded");

  // Both slots are filled first, so the second show can fail for one reason alone: the screen is
  // taken.
  Ads().SetReady(AdSlot::AppOpen, true);
  Ads().SetReady(AdSlot::Interstitial, true);
  Ads().ShowAd(AdFormat::AppOpen, "open-1");
  Ads().ShowAd(AdFormat::Interstitial, "inter-1");
  Frames(1);
  EXPECT_EQ(inter.lastError.message, "another advertisement is on screen");
  EXPECT_EQ(Ads().showing(), AdSlot::AppOpen);
  EXPECT_TRUE(Ads().IsAdReady(AdFormat::Interstitial, "inter-1")) << "a refused show keeps it";
}

TEST_F(LocalAdNetworkTest, LoadingInterstitialShowsOnce) {
  std::shared_ptr<InterstitialAd> loaded;
  std::vector<std::string> events;
  Ads().LoadInterstitial("load-1", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> ad, const AdError*) { loaded = ad; });
  Ads().SetReady(AdSlot::Loading, true);
  Frames(1);
  // The rest of the test uses the pointer, so it cannot go on without an advertisement.
  ASSERT_TRUE(loaded);
  // The handlers go on before Show, so that none of its events can be missed.
  loaded->OnAdFullScreenContentOpened.Add([&] { events.push_back("opened"); });
  loaded->OnAdPaid.Add([&](const AdValue& v) {
    events.push_back("paid " + std::to_string(v.value) + " " + v.currencyCode);
  });
  loaded->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });
  loaded->OnAdFullScreenContentFailed.Add([&](const AdError&) { events.push_back("failed"); });

  EXPECT_TRUE(loaded->CanShowAd());
  loaded->Show();
  EXPECT_EQ(Ads().showing(), AdSlot::Loading);
  EXPECT_FALSE(loaded->CanShowAd());
  // A second Show while the first is still up fails without disturbing it. The frame below then
  // delivers all four events in order, "failed" between "paid" and "closed".
  loaded->Show();
  Ads().Close();
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid 12500 USD", "failed", "closed"}));
}

TEST_F(LocalAdNetworkTest, LoadingInterstitialLoadFails) {
  bool called = false;
  std::string error;
  Ads().LoadInterstitial("load-1", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> ad, const AdError* e) {
                           called = true;
                           EXPECT_FALSE(ad);
                           // The message is copied out, so the check after the frame does not
                           // depend on the error pointer outliving the callback.
                           error = e ? e->message : "";
                         });
  EXPECT_TRUE(Ads().FailLoad(AdSlot::Loading));
  Frames(1);
  EXPECT_TRUE(called);
  EXPECT_EQ(error, "no fill");
}

TEST_F(LocalAdNetworkTest, BannersAreOnScreenWhileLoadedAndShown) {
  // The two banners reach the screen in opposite orders: the standard one loads and then shows,
  // the rectangle shows and then loads. IsBannerOnScreen takes true for the standard one and false
  // for the rectangle.
  auto standard = Ads().CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
  auto rect = Ads().CreateBanner("r", AdSize{300, 250}, AdPosition::Center);
  standard->LoadAd(AdRequest{});
  EXPECT_FALSE(Ads().IsBannerOnScreen(true));
  standard->Show();
  rect->Show();
  EXPECT_TRUE(Ads().IsBannerOnScreen(true));
  EXPECT_FALSE(Ads().IsBannerOnScreen(false)) << "a banner shows once it has loaded";
  rect->LoadAd(AdRequest{});
  EXPECT_TRUE(Ads().IsBannerOnScreen(false));
  standard->Hide();
  EXPECT_FALSE(Ads().IsBannerOnScreen(true));
  // Destroying a visible banner takes it off the screen with no Hide before it.
  rect->Destroy();
  EXPECT_FALSE(Ads().IsBannerOnScreen(false));
}

TEST_F(LocalAdNetworkTest, ManualInitializationWaitsForTheScript) {
  Settings::Set("sdk.manualInit", Value(true));
  int banner = 0, mediation = 0;
  // Initialize and InitializeSdk start two separate services, each with its own callback;
  // completing one must not complete the other.
  Ads().Initialize([&] { ++banner; });
  Ads().OnSdkInitializedEvent.Add([&] { ++mediation; });
  Ads().InitializeSdk();
  Advance(5);
  EXPECT_EQ(banner + mediation, 0);
  // Completing works once per start; the second call finds nothing pending and returns false.
  EXPECT_TRUE(Ads().CompleteInitialization(AdSdk::Mediation));
  EXPECT_FALSE(Ads().CompleteInitialization(AdSdk::Mediation));
  Frames(1);
  EXPECT_EQ(mediation, 1);
  EXPECT_EQ(banner, 0);
  EXPECT_TRUE(Ads().CompleteInitialization(AdSdk::Banner));
  Frames(1);
  EXPECT_EQ(banner, 1);
}

TEST_F(LocalAdNetworkTest, InitializationCompletesAtTheEndOfTheFirstFrame) {
  int banner = 0;
  Ads().Initialize([&] { ++banner; });
  EXPECT_EQ(banner, 0);
  Frames(1);
  EXPECT_EQ(banner, 1);
  // The service has already completed by itself, so there is nothing left for a script to
  // complete.
  EXPECT_FALSE(Ads().CompleteInitialization(AdSdk::Banner));
}

TEST_F(LocalAdNetworkTest, AFaultyCallbackLeavesTheOthers) {
  int later = 0;
  // The throwing callback is posted first, so a queue that stopped at an exception would never
  // reach the counter.
  MainThreadQueue::Get().Post([] { throw std::runtime_error("boom"); });
  MainThreadQueue::Get().Post([&] { ++later; });
  Frames(1);
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(Debug::Contains("error in a service callback: boom"));
}

// When the player runs the game the network acts by itself.
class PlayedAdNetworkTest : public ServicesScene {
protected:
  // Reset(true) switches the network to acting by itself. The settings give a load 2 seconds and a
  // reward 5, and the durations in the tests below are chosen just short of these or just past
  // them.
  void SetUp() override {
    ServicesScene::SetUp();
    Ads().Reset(true);
    Settings::Set("ads.loadSeconds", Value(2));
    Settings::Set("ads.rewardSeconds", Value(5));
  }
};

TEST_F(PlayedAdNetworkTest, LoadsTakeGameTime) {
  Ads().LoadAd(AdFormat::Interstitial, "inter-1");
  Advance(1.9);
  EXPECT_FALSE(Ads().IsAdReady(AdFormat::Interstitial, "inter-1"));
  // Ten seconds at scale 0 add nothing to the load's 1.9; the later 0.2 brings it to 2.1, past the
  // 2 it needs.
  Time::timeScale = 0;
  Advance(10);
  EXPECT_FALSE(Ads().IsAdReady(AdFormat::Interstitial, "inter-1")) << "paused game time";
  Time::timeScale = 1;
  Advance(0.2);
  EXPECT_TRUE(Ads().IsAdReady(AdFormat::Interstitial, "inter-1"));
}

TEST_F(PlayedAdNetworkTest, NoFillFailsTheLoad) {
  Settings::Set("ads.fill", Value(false));
  Recorder r;
  r.Listen(AdFormat::Rewarded);
  Ads().LoadAd(AdFormat::Rewarded, "rew-1");
  // Advance runs the frames itself, so the callback has arrived without a separate Frames call.
  Advance(2.1);
  EXPECT_EQ(r.calls, std::vector<std::string>{"load failed rew-1"});
  EXPECT_EQ(r.lastError.message, "no fill");
}

TEST_F(PlayedAdNetworkTest, RewardCountsDownInRealTime) {
  Recorder r;
  r.Listen(AdFormat::Rewarded);
  // Fills the slot directly and so skips the load delay, leaving the reward countdown as the one
  // thing timed.
  Ads().SetReady(AdSlot::Rewarded, true);
  Ads().ShowAd(AdFormat::Rewarded, "rew-1");
  Time::timeScale = 0;  // the level stays paused behind the advertisement
  Advance(4.9);
  Call("/AdScreen", "AdScreen.Close");
  EXPECT_EQ(Ads().showing(), AdSlot::Rewarded) << "no closing before the reward";
  EXPECT_EQ(r.calls, std::vector<std::string>{"revenue"});
  // After 4.9 of 5 seconds 0.1 remains; the tolerance leaves room for time moving in whole frames.
  EXPECT_NEAR(Get<double>("/AdScreen", "AdScreen.rewardIn"), 0.1, 0.02);
  // This takes the countdown to 5.1 seconds. The reward is paid, but the screen stays up until it
  // is closed, unlike Reward in the scripted mode.
  Advance(0.2);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"revenue", "reward"}));
  EXPECT_EQ(Ads().showing(), AdSlot::Rewarded) << "the player closes it";
  Call("/AdScreen", "AdScreen.Close");
  Frames(1);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"revenue", "reward", "hidden"}));
}
}  // namespace
