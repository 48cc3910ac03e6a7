/*
 * Checks which addresses the application agrees to open, how it hands them to the desktop, and
 * which settings a reset clears. Most tests run headless, where an accepted address is only
 * recorded and logged. DesktopOpenerTest turns that off and puts its own xdg-open script on PATH,
 * which writes down the arguments it receives. Application and the log are shared by the process,
 * so the fixture resets Application around each test and clears the log before it.
 */
#include "platform/system/Application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/runtime/Log.h"

namespace {
class ApplicationTest : public testing::Test {
protected:
  void SetUp() override {
    Application::SetHeadless(true);
    Application::Reset();
    Debug::Clear();
  }
  // Goes back to headless because a derived fixture turns it off, and a later test must not start
  // a real browser.
  void TearDown() override {
    Application::SetHeadless(true);
    Application::Reset();
  }
};

TEST_F(ApplicationTest, OpensOnlyWebAddressesWithAHost) {
  struct Case {
    std::string url;
    bool opened;
  };
  // Accepted are http and https in any letter case, with a host. Other schemes, a missing host,
  // and spaces or line breaks are refused.
  for (const Case& c : {
           Case{"http://games.example/", true},
           Case{"https://store.example/store/apps/details?id=com.example.game", true},
           Case{"HTTPS://ok.example/x", true},
           Case{"hTTp://ok.example", true},
           Case{"https://[::1]:8443/privacy#top", true},
           Case{"javascript:alert(1)", false},
           Case{"file:///etc/passwd", false},
           Case{"ftp://x", false},
           Case{"intent://scan/#Intent;scheme=zxing;end", false},
           Case{"mailto:someone@example.com", false},
           Case{"data:text/html,<b>hi</b>", false},
           Case{"", false},
           Case{"http://", false},
           Case{"http:///etc/passwd", false},
           Case{"https:ok.example", false},
           Case{" https://ok.example", false},
           Case{"https://ok example/", false},
           Case{"https://ok.example/\nsecond line", false},
       }) {
    SCOPED_TRACE(c.url);
    // Starts each case from nothing, so that the list of opened addresses and the single log line
    // can be compared exactly.
    Application::Reset();
    Debug::Clear();
    Application::OpenURL(c.url);
    EXPECT_EQ(Application::openedURLs(),
              c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    if (c.opened) {
      EXPECT_TRUE(Debug::Contains("OpenURL (headless): " + c.url));
    } else {
      // Stops here if the log is empty, since the next lines read its first entry.
      ASSERT_EQ(Debug::Lines().size(), 1u);
      EXPECT_EQ(Debug::Lines()[0].level, LogLevel::Error);
      EXPECT_NE(Debug::Lines()[0].text.find("refused to open"), std::string::npos);
      EXPECT_EQ(Debug::Lines()[0].text.find('\n'), std::string::npos);
    }
  }
  // Looks at the log of the last case in the list, so the address with the line break has to stay
  // last. The break is logged as \x0a and cannot split the line.
  ASSERT_TRUE(Debug::Contains("refused to open \"https://ok.example/\\x0asecond line\""));
}

TEST_F(ApplicationTest, KeepsEveryOpenedAddressInOrder) {
  Application::OpenURL("https://a.example/");
  Application::OpenURL("javascript:alert(1)");
  Application::OpenURL("https://b.example/");
  Application::OpenURL("https://a.example/");
  // A repeated address is kept twice; the refused one appears in the log but not in this list.
  EXPECT_EQ(
      Application::openedURLs(),
      (std::vector<std::string>{"https://a.example/", "https://b.example/", "https://a.example/"}));
  EXPECT_TRUE(Debug::Contains("javascript:alert(1)"));
}

// Puts a stand-in opener first on PATH for one test.
class DesktopOpenerTest : public ApplicationTest {
protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    // Has to follow the base SetUp, which switches headless on.
    Application::SetHeadless(false);
    // The process id keeps test programs that run at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("opener-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    // Kept as a copy, because the tests overwrite the variable.
    savedPath_ = std::getenv("PATH");
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    std::filesystem::remove_all(dir_);
    ApplicationTest::TearDown();
  }

  // The stand-in writes how many arguments it got and each one on its own line.
  void InstallOpener() {
    const auto opener = dir_ / "xdg-open";
    // The script writes to args.part and then renames it, so a waiting reader that sees args finds
    // it complete. For one argument it holds "1", then the argument.
    std::ofstream(opener)
        << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \""
        << (dir_ / "args.part").string() << "\"\nmv \"" << (dir_ / "args.part").string() << "\" \""
        << (dir_ / "args").string() << "\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  }

  // The opener runs on its own; this waits for its record, as a real browser start would.
  std::string AwaitArguments() {
    const auto args = dir_ / "args";
    // After ten seconds the wait gives up and the result is empty, so the comparison fails and the
    // test does not hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(args) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(args);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path dir_;
  std::string savedPath_;
};

TEST_F(DesktopOpenerTest, HandsTheAddressOverAsOneArgumentWithoutAShell) {
  InstallOpener();
  // The old PATH stays behind the new folder because the script itself needs mv.
  setenv("PATH", (dir_.string() + ":" + savedPath_).c_str(), 1);
  // A shell would split this address or run parts of it; an argument count of 1 and unchanged text
  // show that none was involved.
  const std::string url = "https://ok.example/a;b&c=$(id)|`x`'q'";
  Application::OpenURL(url);
  EXPECT_EQ(AwaitArguments(), "1\n" + url + "\n");
  EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{url});
}

TEST_F(DesktopOpenerTest, AMissingOpenerIsLogged) {
  // PATH now holds only a folder without an opener, so the start fails, and the failure must be in
  // the log as soon as OpenURL returns.
  setenv("PATH", dir_.c_str(), 1);
  Application::OpenURL("https://ok.example/");
  EXPECT_TRUE(Debug::Contains("cannot open \"https://ok.example/\": xdg-open:"));
}

TEST_F(ApplicationTest, RecordsRequestsAndOverridesUntilReset) {
  Application::SetIdentifier("com.example.citydrive");
  Application::Quit();
  Application::SetKeepScreenOn(true);
  Application::SetReachabilityOverride(false);
  Application::SetPlatformOverride(RuntimePlatform::Android);
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_TRUE(Application::keepScreenOn());
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  // The override works both ways: false gives NotReachable, true gives the local network.
  Application::SetReachabilityOverride(true);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);

  Application::Reset();
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_FALSE(Application::keepScreenOn());
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  // The identifier is the one value here that a reset leaves alone.
  EXPECT_EQ(Application::identifier(), "com.example.citydrive");
}
}  // namespace
