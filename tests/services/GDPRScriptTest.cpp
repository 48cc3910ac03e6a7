/*
 * Plays the consent screen through combinations of network, stored acceptance, consent status,
 * form and answer, and checks whether it ends on the game's own panel or in the splash scene, and
 * what "IsFirstTime" holds then. Conditions are set before the fixture loads, so the scene meets
 * them from its first step. The data folder is swapped for one of fixtures while a test runs,
 * which is where the following scenes come from. Further tests check the delays, the request sent
 * to the consent service and the pages the panel opens.
 */
#include "services/GDPRScript.h"

#include "platform/runtime/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "support/ServicesScene.h"

namespace {
// Consent and splash with stand-ins for the scenes they lead to.
class ConsentScene : public ServicesScene {
protected:
  void SetUp() override {
    ServicesScene::SetUp();
    // Read before the swap, so that TearDown() can put the same folder back for the tests that
    // follow.
    gameData_ = Runtime::Get().dataDir();
    Runtime::Get().SetDataDir(TestsDir() / "services/fixtures/data");
  }
  void TearDown() override {
    Runtime::Get().SetDataDir(gameData_);
    ServicesScene::TearDown();
  }
  // The flag reads the other way round from its name: 1 means the player has accepted before, 0
  // that they have not.
  static int FirstTime() { return KeyValueStore::Instance().GetInt("IsFirstTime"); }
  static const std::string& Scene() { return Runtime::Get().activeSceneName(); }

private:
  std::filesystem::path gameData_;
};

enum class Fail { None, Update, Load, Show };
// None also states an expectation: the form must not be on screen at all.
enum class Answer { None, Obtained, Declined };

// The fields down to answer describe the situation; panel, splash and flag are what must come of
// it.
struct Outcome {
  const char* situation;
  bool reachable;
  bool acceptedBefore;
  ConsentStatus status;
  bool formAvailable;
  Fail fail;
  Answer answer;
  bool panel;   // the game's own panel is up
  bool splash;  // the splash scene is loaded
  int flag;     // "IsFirstTime" afterwards
};

class ConsentOutcomeTest : public ConsentScene, public testing::WithParamInterface<Outcome> {};

TEST_P(ConsentOutcomeTest, EndsAsTheTableSays) {
  const Outcome& c = GetParam();
  Application::SetReachabilityOverride(c.reachable);
  KeyValueStore::Instance().SetInt("IsFirstTime", c.acceptedBefore ? 1 : 0);
  Consent().SetStatus(c.status);
  Consent().SetFormAvailable(c.formAvailable);
  // The failure is armed before the scene loads, because the step it names runs during the
  // Advance() below.
  if (c.fail != Fail::None)
    Consent().FailNext(c.fail == Fail::Update ? ConsentStep::Update
                       : c.fail == Fail::Load ? ConsentStep::Load
                                              : ConsentStep::Show);
  LoadFixture("services/fixtures/consent.json");
  // Leaves ample time for the start-up delay, which the timing tests below place between 0.2 and
  // 0.25 seconds.
  Advance(0.5);
  EXPECT_EQ(Consent().formOnScreen(), c.answer != Answer::None);
  if (c.answer != Answer::None) {
    Consent().Answer(c.answer == Answer::Obtained);
    Advance(0.5);
  }
  EXPECT_EQ(Scene(), c.splash ? "SplashScene" : "consent");
  // The panel belongs to the consent scene, so it can be looked up only while that scene is still
  // loaded.
  if (!c.splash) {
    EXPECT_EQ(Active("/Canvas/LocalConsent"), c.panel);
  }
  EXPECT_EQ(FirstTime(), c.flag);
}

constexpr auto U = ConsentStatus::Unknown, R = ConsentStatus::Required,
               N = ConsentStatus::NotRequired, O = ConsentStatus::Obtained;

// A stored flag of 1 leads to the splash even where the same situation would otherwise end on the
// panel, as with no form or a declined one. A failed update or a failed show also goes on to the
// splash but leaves the flag at 0, while a failed load falls back to the panel. Only an answer of
// "obtained" turns the flag from 0 to 1 here.
INSTANTIATE_TEST_SUITE_P(
    Situations, ConsentOutcomeTest,
    testing::Values(
        Outcome{"offline, accepted before", false, true, U, false, Fail::None, Answer::None, false,
                true, 1},
        Outcome{"offline, never accepted", false, false, U, false, Fail::None, Answer::None, true,
                false, 0},
        Outcome{"obtained earlier", true, false, O, false, Fail::None, Answer::None, false, true,
                0},
        Outcome{"not required", true, false, N, true, Fail::None, Answer::None, true, false, 0},
        Outcome{"not required, accepted before", true, true, N, true, Fail::None, Answer::None,
                false, true, 1},
        Outcome{"update fails", true, false, R, true, Fail::Update, Answer::None, false, true, 0},
        Outcome{"no form", true, false, U, false, Fail::None, Answer::None, true, false, 0},
        Outcome{"no form, accepted before", true, true, R, false, Fail::None, Answer::None, false,
                true, 1},
        Outcome{"form fails to load", true, false, R, true, Fail::Load, Answer::None, true, false,
                0},
        Outcome{"form shown, obtained", true, false, R, true, Fail::None, Answer::Obtained, false,
                true, 1},
        Outcome{"form shown, declined", true, false, R, true, Fail::None, Answer::Declined, true,
                false, 0},
        Outcome{"form shown, declined, accepted before", true, true, R, true, Fail::None,
                Answer::Declined, false, true, 1},
        Outcome{"form fails to show", true, false, R, true, Fail::Show, Answer::None, false, true,
                0},
        Outcome{"form of an unknown status", true, false, U, true, Fail::None, Answer::None, true,
                false, 0}));

TEST_F(ConsentScene, OwnPanelAfterTwoStepsThenSplash) {
  Application::SetReachabilityOverride(false);
  LoadFixture("services/fixtures/consent.json");
  // The two checks bracket the delay: no panel after 0.15 seconds, the panel after 0.25.
  Advance(0.15);
  EXPECT_FALSE(Active("/Canvas/LocalConsent"));
  Advance(0.1);
  EXPECT_TRUE(Active("/Canvas/LocalConsent"));
  EXPECT_TRUE(Application::keepScreenOn());
  Press("/Canvas/LocalConsent/Yes");
  EXPECT_EQ(FirstTime(), 1);
  EXPECT_FALSE(Active("/Canvas/LocalConsent"));
  Frames(3);
  EXPECT_EQ(Scene(), "SplashScene");

  // The same bracketing for the splash, which lasts about five seconds: still there after 4.95,
  // gone after 5.05.
  Advance(4.95);
  EXPECT_EQ(Scene(), "SplashScene");
  Advance(0.1);
  EXPECT_EQ(Scene(), "SampleScene");
}

TEST_F(ConsentScene, AcceptedBeforeReachesTheSplashInAboutAFifthOfASecond) {
  Application::SetReachabilityOverride(false);
  KeyValueStore::Instance().SetInt("IsFirstTime", 1);
  LoadFixture("services/fixtures/consent.json");
  // Without the panel the same delay leads straight to the splash, so the scene changes between
  // 0.2 and 0.25 seconds.
  Advance(0.2);
  EXPECT_EQ(Scene(), "consent");
  Advance(0.05);
  EXPECT_EQ(Scene(), "SplashScene");
}

TEST_F(ConsentScene, AsksWithTheBuildsTestDevice) {
  Application::SetReachabilityOverride(true);
  // Has to be set before the scene loads and builds its request. The digits mix upper and lower
  // case, and must arrive with their case unchanged.
  Settings::Set("consent.testDeviceId", Value("0123456789abcdef0123456789ABCDEF"));
  LoadFixture("services/fixtures/consent.json");
  Advance(0.15);
  const ConsentRequestParameters& asked = Consent().lastRequest();
  EXPECT_FALSE(asked.tagForUnderAgeOfConsent);
  EXPECT_EQ(asked.debugSettings.debugGeography, DebugGeography::EEA);
  EXPECT_EQ(asked.debugSettings.testDeviceHashedIds,
            std::vector<std::string>{"0123456789abcdef0123456789ABCDEF"});
}

TEST_F(ConsentScene, RefusesATestDeviceThatIsNoHash) {
  Application::SetReachabilityOverride(true);
  // Not 32 hexadecimal digits, so the value must not reach the request, and the log has to name
  // the setting.
  Settings::Set("consent.testDeviceId", Value("my phone"));
  LoadFixture("services/fixtures/consent.json");
  Advance(0.15);
  EXPECT_TRUE(Consent().lastRequest().debugSettings.testDeviceHashedIds.empty());
  EXPECT_TRUE(Debug::Contains("the setting consent.testDeviceId is not 32 hexadecimal digits"));
}

TEST_F(ConsentScene, OpensThePanelsPages) {
  LoadFixture("services/fixtures/consent.json");
  Call("/Consent", "GDPRScript.OpenPrivacyLink");
  Call("/Consent", "GDPRScript.OpenTermLink");
  EXPECT_EQ(Application::openedURLs(),
            (std::vector<std::string>{"https://citydrive.example.com/privacy",
                                      "https://citydrive.example.com/terms"}));
}
}  // namespace
