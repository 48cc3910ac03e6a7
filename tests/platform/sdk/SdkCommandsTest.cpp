/*
 * Runs short command scripts against the local ad, consent, analytics, web and application
 * services, then checks the exit status and the printed text. The parameterized suite covers
 * single commands and their error messages. The ScriptedWorldTest cases drive a ScriptDriver
 * directly, so they can look at the services after the script has run. Script settings can outlive
 * a test, which is why teardown and the last lines of a test put them back.
 */
#include "platform/sdk/SdkCommands.h"

#include <fstream>
#include <sstream>

#include "platform/script/ScriptDriver.h"
#include "support/ServicesScene.h"

namespace {
// One script with the status it must return; prints is searched for as a substring, so a case may
// quote just the part of a line that matters.
struct ScriptCase {
  const char* script;
  int status;
  const char* prints;  // a line the run prints
};

class SdkCommandsTest : public SceneTest<ScriptCase> {
protected:
  // The web responder and the ad network are shared by the whole process, so they are cleared here
  // before the base class takes the scene down.
  void TearDown() override {
    WebRequest::SetResponder({});
    LocalAdNetwork::Get().Reset(false);
    SceneTestBase::TearDown();
  }
};

TEST_P(SdkCommandsTest, RunsOrSaysWhatIsWrong) {
  // Gives the case that serves feed.xml a real file, while the missing.xml case still fails.
  std::ofstream(userDataDir() / "feed.xml") << "<games/>";
  std::string output;
  EXPECT_EQ(RunScript(GetParam().script, output), GetParam().status) << output;
  EXPECT_NE(output.find(GetParam().prints), std::string::npos) << output;
}

// Only expectations are counted in the summary: the first script has three commands but two expect
// lines, hence "2 passed", and a lone http serve gives "0 passed". Status 1 covers both a command
// that could not run and an expectation that was not met.
INSTANTIATE_TEST_SUITE_P(
    Lines, SdkCommandsTest,
    testing::Values(
        ScriptCase{"ads ready rewarded true\nads expect-showing none\nads expect-loads rewarded 0",
                   0, "2 passed, 0 failed"},
        ScriptCase{"ads ready banner true", 1,
                   "line 1: error: interstitial, rewarded, appopen or loading, not 'banner'"},
        ScriptCase{"ads fail-load interstitial", 1,
                   "error: no load of interstitial is waiting to fail"},
        ScriptCase{"ads close", 1, "error: no advertisement is on screen"},
        ScriptCase{"ads init banner", 1, "error: the banner SDK is not waiting to initialize"},
        ScriptCase{"ads expect-banner standard true", 1, "line 1: expected true, got false"},
        ScriptCase{"consent status maybe", 1,
                   "error: unknown, required, not-required or obtained, not 'maybe'"},
        ScriptCase{"consent answer obtained", 1, "error: no consent form is on screen"},
        ScriptCase{"consent status obtained\nconsent expect-form false", 0, "1 passed"},
        ScriptCase{"analytics expect level_0_start", 1,
                   "line 1: expected an event level_0_start, got no events"},
        ScriptCase{"analytics expect max_impression value", 1,
                   "error: a parameter is NAME=VALUE, not 'value'"},
        ScriptCase{"http serve https://feeds.example.com/a.xml /dev/zero", 1,
                   "line 1: error: cannot read '/dev/zero': not a file"},
        ScriptCase{"http serve https://feeds.example.com/a.xml missing.xml", 1,
                   "error: cannot read"},
        ScriptCase{"http serve https://feeds.example.com/a.xml feed.xml", 0, "0 passed"},
        ScriptCase{"app expect-open https://example.com/", 1,
                   "expected the address https://example.com/ opened, got no address opened"},
        ScriptCase{"app expect-quit", 1, "expected a request to quit, got none"},
        ScriptCase{"net reachable maybe", 1, "error: expected true or false, got 'maybe'"}));

class ScriptedWorldTest : public ServicesScene {};

TEST_F(ScriptedWorldTest, DownloadsAnswerOnlyWhatTheScriptServes) {
  std::ofstream(userDataDir() / "feed.xml") << "<games/>";
  // Both hooks are empty because the script needs nothing from them; the test advances the frame
  // itself.
  ScriptDriver driver({[] {}, [] {}});
  std::ostringstream out;
  ASSERT_EQ(driver.RunText("http serve https://f.example.com/feed.xml feed.xml\n"
                           "http fail https://f.example.com/icon.png \"HTTP 404\"\n"
                           "net reachable false",
                           userDataDir(), out),
            0)
      << out.str();
  // Installed after the script has run and before the requests start, so that they meet its rules.
  // An address the script did not name fails as "unreachable".
  SdkCommands::InstallScriptedWorld();
  auto served = WebRequest::Get("https://f.example.com/feed.xml");
  auto failed = WebRequest::Get("https://f.example.com/icon.png");
  auto other = WebRequest::Get("https://elsewhere.example.com/");
  Frames(1);
  EXPECT_EQ(served->text(), "<games/>");
  EXPECT_EQ(failed->error(), "HTTP 404");
  EXPECT_EQ(other->error(), "unreachable");
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);

  Application::Reset();  // what a restart does
  SdkCommands::InstallScriptedWorld();
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable)
      << "the network stays as the script said";
  // The scripted network state outlives Application::Reset, so the test puts it back before it
  // ends.
  ASSERT_EQ(driver.RunText("net reachable true", userDataDir(), out), 0);
}

TEST_F(ScriptedWorldTest, AnalyticsExpectMatchesParameters) {
  LocalAnalytics::Get().LogEvent("max_impression",
                                 {{"ad_source", std::string("Net A")}, {"value", 0.0125}});
  ScriptDriver driver({[] {}, [] {}});
  std::ostringstream out;
  // The quotes keep "ad_source=Net A" one argument despite its space. The event is there with
  // value 0.0125, so expect-not with value=0.5 passes because the parameter differs; after the
  // clear even the bare name finds nothing.
  EXPECT_EQ(driver.RunText("analytics expect max_impression \"ad_source=Net A\" value=0.0125\n"
                           "analytics expect-not max_impression value=0.5\n"
                           "analytics expect-not level_0_start\n"
                           "analytics clear\n"
                           "analytics expect-not max_impression",
                           userDataDir(), out),
            0)
      << out.str();
}
}  // namespace
