/*
 * Checks the local analytics sink: what it keeps in memory, what it writes to its file, and how
 * its dependency check reports from another thread. Events are recorded whether or not collection
 * is on; the switch decides whether they reach the file. Tests that start a check wait for it,
 * through WaitForCheck or Close, before they read what its callback changed.
 */
#include "platform/sdk/LocalAnalytics.h"

#include <fstream>

#include "support/ServicesScene.h"

namespace {
class LocalAnalyticsTest : public ServicesScene {
protected:
  LocalAnalytics& Sink() { return LocalAnalytics::Get(); }
  // Reads the file afresh on each call; one that does not exist yet gives an empty list, since the
  // first getline fails.
  std::vector<std::string> FileLines() {
    std::vector<std::string> lines;
    std::ifstream in(Sink().file());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(LocalAnalyticsTest, EventsAreWrittenOnceCollectionIsOn) {
  Sink().LogEvent("level_0_start");
  Sink().LogEvent("max_impression", {{"ad_source", std::string("Net \"A\"")}, {"value", 0.0}});
  EXPECT_EQ(Sink().events().size(), 2u);
  EXPECT_TRUE(FileLines().empty());

  // Switching collection on also writes the two events held so far, ahead of the next one.
  Sink().SetAnalyticsCollectionEnabled(true);
  Sink().LogEvent("player_selection");
  EXPECT_EQ(FileLines(),
            (std::vector<std::string>{
                R"({"event":"level_0_start","parameters":{}})",
                R"({"event":"max_impression","parameters":{"ad_source":"Net \"A\"","value":0.0}})",
                R"({"event":"player_selection","parameters":{}})"}));

  // With collection off again the fourth event is kept in memory, but the file stays at three
  // lines.
  Sink().SetAnalyticsCollectionEnabled(false);
  Sink().LogEvent("rewarded_shown");
  EXPECT_EQ(FileLines().size(), 3u);
  EXPECT_EQ(Sink().events().size(), 4u);
}

TEST_F(LocalAnalyticsTest, DependencyCheckCompletesOnItsOwnThread) {
  std::thread::id checkedOn;
  // Starts as a failure, so the final check cannot pass unless the callback ran.
  DependencyStatus status = DependencyStatus::UnavailableOther;
  Sink().CheckAndFixDependenciesAsync([&](DependencyStatus s) {
    checkedOn = std::this_thread::get_id();
    status = s;
  });
  // The callback writes both locals from the other thread, so they may be read only after this
  // wait.
  Sink().WaitForCheck();
  EXPECT_NE(checkedOn, std::this_thread::get_id());
  EXPECT_EQ(status, DependencyStatus::Available);
}

TEST_F(LocalAnalyticsTest, UnwritableSinkIsADependencyFailure) {
  // A plain file takes the place of the folder, so the sink cannot create its own file inside.
  std::ofstream(userDataDir() / "not-a-folder") << "x";
  Sink().Open(userDataDir() / "not-a-folder");
  DependencyStatus status = DependencyStatus::Available;
  Sink().CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
  Sink().WaitForCheck();
  EXPECT_EQ(status, DependencyStatus::UnavailablePermission);
  EXPECT_EQ(kDependencyStatusNames.Name(status), "UnavailablePermission");
}

TEST_F(LocalAnalyticsTest, CloseWaitsForTheCheckAndLeavesTheFolderAlone) {
  Sink().LogEvent("level_0_start");
  // The check's callback turns collection on. Close has to wait for it, or the event held in
  // memory might be missing from the file read below.
  Sink().CheckAndFixDependenciesAsync(
      [](DependencyStatus) { LocalAnalytics::Get().SetAnalyticsCollectionEnabled(true); });
  const std::filesystem::path file = Sink().file();
  Sink().Close();
  std::ifstream in(file);
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "{\"event\":\"level_0_start\",\"parameters\":{}}\n");

  // With the file removed, a closed sink that still wrote would give itself away by creating it
  // again.
  std::filesystem::remove(file);
  Sink().SetAnalyticsCollectionEnabled(true);
  Sink().LogEvent("player_selection");
  EXPECT_FALSE(std::filesystem::exists(file));
}
}  // namespace
