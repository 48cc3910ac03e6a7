// The game killed with SIGKILL in the middle of saves, again and again: every save it had
// acknowledged is back, and the store opens clean each time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {
constexpr int kRounds = 12;
constexpr int kSavesPerRun = 20000;  // more than a run gets through before its kill

// A scenario that saves Counter then Coin, kSavesPerRun times from `first`, and after each
// pair prints a line: the acknowledgement that both are saved.
fs::path WriteScript(const fs::path& dir, int first) {
  std::ofstream(dir / "ack.json") << R"({ "objects": [ { "name": "Ack",
      "components": [ { "type": "Text", "text": "saved" } ] } ] })";
  const fs::path script = dir / "saves.scn";
  std::ofstream out(script);
  out << "load-file ack.json\n";
  for (int i = first; i < first + kSavesPerRun; ++i)
    out << "kv set Counter " << i << "\nkv set Coin " << i << "\nget /Ack Text.text\n";
  return script;
}

// Runs the game on `script` with `userData`, kills it once `acks` acknowledgements have come
// through, and returns how many came through in all; -1 if it was not killed.
int RunAndKill(const fs::path& script, const fs::path& userData, int acks) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(GAME_PROGRAM, GAME_PROGRAM, "--headless", "--data-dir", userData.c_str(), "--script",
          script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  int seen = 0;
  char line[256];
  bool killed = false;
  while (fgets(line, sizeof line, lines)) {
    if (std::string(line).starts_with("/Ack Text.text = saved")) ++seen;
    if (seen >= acks && !killed) killed = kill(child, SIGKILL) == 0;
  }
  fclose(lines);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? seen : -1;
}

TEST(CrashLoopTest, EveryAcknowledgedSaveSurvivesAKill) {
  std::string pattern = (fs::temp_directory_path() / "crash-loop-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const fs::path userData = dir / "user";
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int first = round * kSavesPerRun + 1;
    // The kill lands after a different number of saves each round.
    const int seen = RunAndKill(WriteScript(dir, first), userData, 1 + round * 97 % 400);
    ASSERT_GE(seen, 1);
    const int acknowledged = first + seen - 1;

    Debug::Clear();
    KeyValueStore store;
    store.Open(userData / "progress.db");
    ASSERT_TRUE(store.IsOpen());
    const int counter = store.GetInt("Counter");
    const int coin = store.GetInt("Coin");
    EXPECT_GE(counter, acknowledged);
    EXPECT_LT(counter, first + kSavesPerRun);
    // Killed between the two saves of a pair at most.
    EXPECT_TRUE(coin == counter || coin == counter - 1) << coin << " with " << counter;
    EXPECT_FALSE(Debug::Contains("key-value store")) << Debug::Lines().front().text;
  }
  for (const auto& entry : fs::directory_iterator(userData))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  fs::remove_all(dir);
}
}  // namespace
