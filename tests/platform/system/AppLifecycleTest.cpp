#include "platform/system/AppLifecycle.h"

#include <filesystem>

#include "platform/runtime/Probe.h"
#include "platform/storage/KeyValueStore.h"
#include "support/SceneTest.h"

using ::testing::ElementsAre;

class AppLifecycleTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    RegisterProbes();
    Load(R"({ "objects": [ { "name": "P", "components": [ { "type": "Probe" } ] } ] })");
    Frames(1);
    Calls().clear();
  }
  // Bytes of progress not yet folded into the store's file.
  std::uintmax_t Unsaved() {
    auto wal = userDataDir() / "progress.db-wal";
    return std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0;
  }
};

// A phone going to the background sends several signals: the game hears one pause and, on the
// way back, one resume.
TEST_F(AppLifecycleTest, ThePlatformsSignalsPauseAndResumeTheGameOnce) {
  AppLifecycle life;
  life.Handle(AppEvent::FocusLost);
  life.Handle(AppEvent::WillEnterBackground);
  EXPECT_TRUE(life.paused());
  life.Handle(AppEvent::DidEnterForeground);
  life.Handle(AppEvent::FocusGained);
  EXPECT_FALSE(life.paused());
  life.Handle(AppEvent::FocusGained);  // a return without a leave tells the game nothing
  EXPECT_THAT(Calls(), ElementsAre("P.Pause", "P.Resume"));
}

// What the player earned is in the store's file before the app can be ended in the
// background, or for want of memory.
TEST_F(AppLifecycleTest, LeavingTheForegroundOrRunningLowOnMemorySavesTheProgress) {
  int released = 0;
  AppLifecycle life([&] { ++released; });
  int coins = 250;
  for (AppEvent e : {AppEvent::WillEnterBackground, AppEvent::LowMemory, AppEvent::Terminating}) {
    KeyValueStore::Instance().SetInt("Coin", coins += 10);
    ASSERT_GT(Unsaved(), 0u);
    life.Handle(e);
    EXPECT_EQ(Unsaved(), 0u) << int(e);
  }
  EXPECT_EQ(released, 1);
  EXPECT_THAT(Calls(), ElementsAre("P.Pause"));  // memory and the end do not pause
}
