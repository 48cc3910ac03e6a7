/*
 * Runs short scripts through the driver and checks the exit status together with a piece of the
 * printed output. The table covers scripts that pass, unknown commands and arguments out of range;
 * a separate test gives the driver a folder in place of a file. The statuses expected are 0 for a
 * clean run, 1 for a faulty line and 2 for a script that cannot be read.
 */
#include "platform/script/ScriptDriver.h"

#include <sstream>

#include "platform/runtime/Time.h"
#include "support/SceneTest.h"

namespace {
struct ScriptCase {
  const char* script;
  int status;
  const char* prints;  // a line the run prints
};

class ScriptDriverTest : public SceneTest<ScriptCase> {};

TEST_P(ScriptDriverTest, RunsOrSaysWhatIsWrong) {
  std::string output;
  EXPECT_EQ(RunScript(GetParam().script, output), GetParam().status) << output;
  // A fragment is enough, which lets the frames cases leave out the upper limit that the message
  // goes on to name.
  EXPECT_NE(output.find(GetParam().prints), std::string::npos) << output;
  // A refused timescale command must leave the scale as it was, not apply the value and then
  // complain.
  EXPECT_EQ(Time::timeScale, 1.0f);
}

// Every run ends, and a value it cannot honour is an error naming its line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptDriverTest,
    testing::Values(
        ScriptCase{"\xEF\xBB\xBFkv set Coin 3\nkv expect Coin 3", 0, "1 passed, 0 failed"},
        ScriptCase{"frames 2\nadvance 0.05\nfps 1000\nadvance 0.002", 0, "0 passed, 0 failed"},
        ScriptCase{"kv frob Coin", 1, "line 1: error: kv set|clear|expect, not 'frob'"},
        ScriptCase{"frob", 1, "line 1: error: unknown command 'frob'"},
        ScriptCase{"timescale set 1e30", 1, "line 1: error: a time scale is from 0 to 100"},
        ScriptCase{"timescale set -1", 1, "line 1: error: a time scale is from 0 to 100"},
        ScriptCase{"fps 1e-300", 1, "line 1: error: fps is from 1 to 1000"},
        ScriptCase{"fps 20000", 1, "line 1: error: fps is from 1 to 1000"},
        ScriptCase{"advance 1e300", 1, "line 1: error: advance needs a duration of 0 or more"},
        ScriptCase{"advance -1", 1, "line 1: error: advance needs a duration of 0 or more"},
        ScriptCase{"frames 1e19", 1, "line 1: error: frames needs a whole number from 0 to"},
        ScriptCase{"frames 1.5", 1, "line 1: error: frames needs a whole number from 0 to"},
        ScriptCase{"frames 1\nfps 0", 1, "line 2: error: fps is from 1 to 1000"}));

class ScriptFileTest : public SceneTestBase {};

TEST_F(ScriptFileTest, AScriptThatIsAFolderIsAnError) {
  // The driver takes two callbacks; empty ones do, as this test looks at the refusal alone.
  ScriptDriver driver({[] {}, [] {}});
  std::ostringstream out;
  // A status of its own keeps an unreadable script apart from one with a faulty line.
  EXPECT_EQ(driver.Run(userDataDir(), out), 2);
  EXPECT_NE(out.str().find("is a folder, not a file"), std::string::npos) << out.str();
}
}  // namespace
