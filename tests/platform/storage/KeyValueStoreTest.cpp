/*
 * Checks that the integer store keeps its values in memory and in an SQLite file, through
 * reopening, damage, full disks and a killed process. Tests write through one store and read back
 * through a second one opened on the same file, so that what they see comes from disk and not from
 * the first store's memory. The fixture gives each test its own folder and an empty log, which
 * lets tests count exact numbers of errors. Tests that need a file size limit or a sudden death
 * run the store in a forked child and judge it by exit status or by acknowledgements over a pipe.
 */
#include "platform/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/runtime/Log.h"

namespace fs = std::filesystem;

namespace {
// The six values the progress record writes together.
std::vector<KeyValueStore::Entry> Record(int value) {
  // The keys share one number, so a single value read back tells which record it came from, and a
  // mix of two records is visible.
  return {{"Coin", value},          {"Sound", value}, {"Music", value},
          {"PlayerLocked0", value}, {"Level", value}, {"UnlockLevel", value}};
}

// Gives an empty string when the file cannot be opened.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file when this
// returns.
void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Edits a store file behind the store's back, as another program could.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Takes the path by value and extends the copy: progress.db becomes progress.db-wal, the name
// SQLite gives its write-ahead log.
fs::path WithLog(fs::path file) {
  file += "-wal";
  return file;
}

std::vector<std::string> Errors() {
  std::vector<std::string> errors;
  for (const auto& line : Debug::Lines())
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  return errors;
}

class StoreDir {
public:
  StoreDir() {
    std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable buffer of a string.
    dir_ = mkdtemp(pattern.data());
  }
  ~StoreDir() { fs::remove_all(dir_); }
  fs::path File() const { return dir_ / "progress.db"; }
  // The name a damaged file is moved to: Aside(2) is progress.db.corrupt-2.
  fs::path Aside(int n) const { return dir_ / ("progress.db.corrupt-" + std::to_string(n)); }

private:
  fs::path dir_;
};

class KeyValueStoreTest : public testing::Test {
protected:
  void SetUp() override { Debug::Clear(); }
  StoreDir dir_;
};

// The parameter says whether the store is opened on a file; with false it is used without Open and
// must behave the same from memory.
class KeyValueStoreModesTest : public KeyValueStoreTest,
                               public testing::WithParamInterface<bool> {};

TEST_P(KeyValueStoreModesTest, ReadsBackWhatWasWritten) {
  KeyValueStore store;
  if (GetParam()) store.Open(dir_.File());
  EXPECT_EQ(store.GetInt("Coin"), 0);
  EXPECT_EQ(store.GetInt("Coin", 7), 7);
  EXPECT_FALSE(store.HasKey("Coin"));

  store.SetInt("Coin", 150);
  store.SetInt("Coin", -20);
  store.SetInts(Record(3));
  store.SetInt("RemoveAds", 1);
  // Coin went 150, -20, then 3 with the record. The fallback of 7 is not used because the key
  // exists.
  EXPECT_EQ(store.GetInt("Coin", 7), 3);
  EXPECT_EQ(store.GetInt("UnlockLevel"), 3);
  EXPECT_TRUE(store.HasKey("RemoveAds"));

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("RemoveAds"));
  EXPECT_EQ(store.GetInt("Coin"), 0);
  store.SetInt("IsFirstTime", 1);
  EXPECT_EQ(store.GetInt("IsFirstTime"), 1);
  EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(InMemoryAndOnFile, KeyValueStoreModesTest, testing::Bool());

TEST_F(KeyValueStoreTest, ReopenedFileHoldsTheLastValues) {
  {
    KeyValueStore store;
    store.Open(dir_.File());
    store.SetInts(Record(5));
    store.SetInt("Coin", std::numeric_limits<int>::min());
    store.SetInt("Level", std::numeric_limits<int>::max());
    store.SetInt("Gone", 1);
    // Wipes what was written so far, so the file must end up with Record(6) and Coin raised to
    // 250, and without "Gone".
    store.DeleteAll();
    store.SetInts(Record(6));
    store.SetInt("Coin", 250);
    store.Close();
    // Once closed, writes stay in memory.
    store.SetInt("Coin", 1);
    EXPECT_EQ(store.GetInt("Coin"), 1);
  }
  KeyValueStore store;
  store.Open(dir_.File());
  EXPECT_EQ(store.GetInt("Coin"), 250);
  EXPECT_EQ(store.GetInt("Music"), 6);
  EXPECT_FALSE(store.HasKey("Gone"));

  // Opening another file replaces the in-memory copy; reopening brings it back.
  store.Open(dir_.File().replace_filename("other.db"));
  EXPECT_FALSE(store.HasKey("Coin"));
  store.Open(dir_.File());
  EXPECT_EQ(store.GetInt("Coin"), 250);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(KeyValueStoreTest, SaveFoldsTheLogIntoTheFile) {
  KeyValueStore store;
  store.Open(dir_.File());
  store.SetInts(Record(9));
  const fs::path log = WithLog(dir_.File());
  // Makes sure the record is in the log first; otherwise the zero size after Save would prove
  // nothing.
  ASSERT_GT(fs::file_size(log), 0u);
  store.Save();
  EXPECT_EQ(fs::file_size(log), 0u);
  // What a second reader sees now comes from the main file alone.
  fs::copy_file(dir_.File(), dir_.File().replace_filename("copy.db"));
  KeyValueStore copy;
  copy.Open(dir_.File().replace_filename("copy.db"));
  EXPECT_EQ(copy.GetInt("Level"), 9);
}

TEST_F(KeyValueStoreTest, KeysAreStoredAsTheyAre) {
  // Keys that would break SQL built by pasting text, plus keys that differ only by a space, by
  // case or after a zero byte. The explicit length 10 keeps that zero byte and the six letters
  // after it.
  const std::vector<std::string> keys = {"a'); DROP TABLE kv; --",
                                         "\"; DELETE FROM kv; SELECT \"",
                                         "",
                                         "Coin ",
                                         "coin",
                                         std::string("nul\0inside", 10),
                                         "pièce"};
  {
    KeyValueStore store;
    store.Open(dir_.File());
    store.SetInt("Coin", 99);
    for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], int(i) + 1);
    // Sends the two SQL-like keys through the batch write as well, so they end at 40 and 41 while
    // the others keep index + 1; the empty key, at index 2, reads 3.
    store.SetInts({{keys[0], 40}, {keys[1], 41}});
  }
  KeyValueStore store;
  store.Open(dir_.File());
  EXPECT_EQ(store.GetInt("Coin"), 99);
  EXPECT_EQ(store.GetInt(keys[0]), 40);
  EXPECT_EQ(store.GetInt(keys[1]), 41);
  for (size_t i = 2; i < keys.size(); ++i) EXPECT_EQ(store.GetInt(keys[i]), int(i) + 1) << i;
  // Would be true if the key with the zero byte had been cut short there.
  EXPECT_FALSE(store.HasKey("nul"));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(KeyValueStoreTest, StoredValuesThatAreNotIntegersReadAsMissing) {
  {
    KeyValueStore store;
    store.Open(dir_.File());
    store.SetInts(Record(2));
  }
  // One text, one integer above the 32-bit maximum of 2147483647 and one fraction. Each row is
  // logged and treated as missing, but the file itself is kept, so Sound still reads 2.
  Sql(dir_.File(),
      "UPDATE kv SET value = 'lots' WHERE key = 'Coin';"
      "UPDATE kv SET value = 5000000000 WHERE key = 'Level';"
      "UPDATE kv SET value = 2.5 WHERE key = 'Music';");
  KeyValueStore store;
  store.Open(dir_.File());
  EXPECT_FALSE(store.HasKey("Coin"));
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_FALSE(store.HasKey("Music"));
  EXPECT_EQ(store.GetInt("Sound"), 2);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 3u);
  for (const auto& error : errors) EXPECT_NE(error.find(dir_.File().string()), std::string::npos);
  EXPECT_TRUE(Debug::Contains("value of \"Coin\" is not a 32-bit integer (lots)"));
  EXPECT_TRUE(Debug::Contains("value of \"Level\" is not a 32-bit integer (5000000000)"));
  EXPECT_FALSE(fs::exists(dir_.Aside(1)));

  // A new write replaces the unreadable value in the file, so the next store reads it without
  // trouble.
  store.SetInt("Coin", 10);
  KeyValueStore reopened;
  reopened.Open(dir_.File());
  EXPECT_EQ(reopened.GetInt("Coin"), 10);
}

struct BrokenFileCase {
  const char* name;
  // Leaves a broken file at the given path before the store under test opens it.
  std::function<void(const fs::path&)> spoil;
  const char* problem;  // what the log line says was wrong
};

class BrokenFileTest : public KeyValueStoreTest,
                       public testing::WithParamInterface<BrokenFileCase> {};

TEST_P(BrokenFileTest, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().spoil(dir_.File());
  // Read before Open, which moves the file away. The first aside name is already taken, so the
  // bytes must turn up unchanged under number 2.
  const std::string broken = Read(dir_.File());
  Write(dir_.Aside(1), "an earlier one");
  Write(WithLog(dir_.File()), "a stale log");

  KeyValueStore store;
  store.Open(dir_.File());
  EXPECT_TRUE(store.IsOpen());
  EXPECT_FALSE(store.HasKey("Coin"));
  EXPECT_EQ(Read(dir_.Aside(1)), "an earlier one");
  EXPECT_EQ(Read(dir_.Aside(2)), broken);
  // A log left from the broken file must not be carried into the fresh one.
  EXPECT_NE(Read(WithLog(dir_.File())), "a stale log");
  const auto errors = Errors();
  // One line has to tell it all: the file, what was wrong and where the file went.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(dir_.File().string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().problem), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(dir_.Aside(2).string()), std::string::npos) << errors[0];

  store.SetInt("Coin", 5);
  KeyValueStore reopened;
  reopened.Open(dir_.File());
  EXPECT_EQ(reopened.GetInt("Coin"), 5);
  // Still the one error from before: the fresh file opens without complaint.
  EXPECT_EQ(Errors().size(), 1u);
}

void Garbage(const fs::path& file) {
  std::string bytes;
  // A fixed sequence, so each run gets the same bytes; it starts 0, 138, which is not how an
  // SQLite file begins.
  for (int i = 0; i < 10000; ++i) bytes += char(i * 7919 % 251);
  Write(file, bytes);
}

// Enough keys for the table to span many pages.
std::vector<KeyValueStore::Entry> ManyKeys() {
  std::vector<KeyValueStore::Entry> entries;
  for (int i = 0; i < 2000; ++i) entries.emplace_back("PlayerLocked" + std::to_string(i), i);
  return entries;
}

// The second half of the file is lost.
void Truncated(const fs::path& file) {
  {
    KeyValueStore store;
    store.Open(file);
    store.SetInts(ManyKeys());
  }
  // Cut only after the store's scope has ended, so that the file is complete first. Its header
  // then promises more pages than are left.
  fs::resize_file(file, fs::file_size(file) / 2);
}

// Pages freed by erasing many keys go on a free list; damage to it only the integrity check finds.
void DamagedFreeList(const fs::path& file) {
  {
    KeyValueStore store;
    store.Open(file);
    store.SetInts(ManyKeys());
    store.DeleteAll();
  }
  std::string bytes = Read(file);
  // Goes through unsigned char, because a byte of 0x80 or more would otherwise turn into a huge
  // size_t where char is signed.
  const auto byte = [&](size_t i) { return size_t(static_cast<unsigned char>(bytes[i])); };
  // SQLite keeps header numbers with the high byte first: bytes 0x10 0x00 give 16 << 8 = 4096.
  // Bytes 32 to 35 hold the first page of the free list.
  const size_t pageSize = byte(16) << 8 | byte(17);
  const size_t trunk = byte(32) << 24 | byte(33) << 16 | byte(34) << 8 | byte(35);
  // Zero means there is no free list, and page 1 holds the header, so only a larger number gives a
  // page to damage.
  ASSERT_GT(trunk, 1u);
  // Pages count from 1: with 4096-byte pages, page 3 starts at (3 - 1) * 4096 = 8192. The eight
  // bytes there are the link to the next list page and the entry count.
  bytes.replace((trunk - 1) * pageSize, 8, 8, '\xff');
  Write(file, bytes);
}

// A sound database whose kv table has other columns, so the file opens and the trouble only shows
// when the table is used.
void ForeignTable(const fs::path& file) {
  Sql(file, "CREATE TABLE kv(name TEXT, amount REAL)");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    testing::Values(BrokenFileCase{"Garbage", Garbage, "file is not a database"},
                    BrokenFileCase{"Truncated", Truncated, "malformed"},
                    BrokenFileCase{"DamagedFreeList", DamagedFreeList,
                                   "failed its integrity check (Main freelist: "},
                    BrokenFileCase{"ForeignTable", ForeignTable, "no such column"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, UnusablePlaceKeepsTheStoreInMemory) {
  Write(dir_.File(), "a plain file where a folder should be");
  KeyValueStore store;
  // The path runs through a plain file, so it cannot be opened whatever the user's permissions
  // are. Later writes must work from memory and add no second error.
  store.Open(dir_.File() / "progress.db");
  EXPECT_FALSE(store.IsOpen());
  store.SetInts(Record(4));
  EXPECT_EQ(store.GetInt("Level"), 4);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("unable to open"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("keeping progress in memory"), std::string::npos) << errors[0];
}

// Runs `body` in a child process and returns its exit status.
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  // _exit ends the child without running the test program's exit handlers or the fixture's
  // destructor, which would delete the folder the parent still needs.
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  // This is the raw wait status: callers check WIFEXITED before they take the exit code out of it.
  return status;
}

// From now on files may grow to `bytes` at most: a full disk, as far as the store can tell.
bool LimitFileSizes(rlim_t bytes) {
  // By default this signal ends the process; when it is ignored, the oversized write fails with an
  // error the store can handle.
  signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit drops. The hard limit stays unlimited, so the test can raise the soft one
  // again later.
  const rlimit limit{bytes, RLIM_INFINITY};
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

size_t ErrorCount() {
  return Errors().size();
}

TEST_F(KeyValueStoreTest, FailedWritesAreSavedWithTheNextWriteTheFileTakes) {
  // Expectations that fail in the child would not reach the parent, so each check returns its own
  // exit code instead.
  const int status = InChild([&] {
    KeyValueStore store;
    store.Open(dir_.File());
    store.SetInt("Coin", 1);
    // Caps files at the log's present size, so the next write that has to extend the log fails.
    if (!LimitFileSizes(fs::file_size(WithLog(dir_.File())))) return 2;
    store.SetInt("Coin", 2);
    store.SetInts(Record(3));
    // Two writes failed, but only the first is reported.
    if (!Debug::Contains("could not write \"Coin\"") || ErrorCount() != 1) return 3;
    if (store.GetInt("Coin") != 3 || store.GetInt("Level") != 3) return 4;
    if (!LimitFileSizes(RLIM_INFINITY)) return 2;
    // The first write after the limit is lifted must also bring along the values that failed: Coin
    // 3 and Level 3 land together with Sound 9.
    store.SetInt("Sound", 9);
    return Debug::Contains("saving again") && ErrorCount() == 1 ? 0 : 5;
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);

  KeyValueStore store;
  store.Open(dir_.File());
  EXPECT_EQ(store.GetInt("Coin"), 3);
  EXPECT_EQ(store.GetInt("Level"), 3);
  EXPECT_EQ(store.GetInt("Sound"), 9);
  EXPECT_TRUE(Errors().empty());
}

// SQLite cannot make its scratch files on a full disk: the file is sound and stays where it is.
TEST_F(KeyValueStoreTest, AFileThatCannotBeOpenedNowIsKeptAndWrittenLater) {
  {
    KeyValueStore store;
    store.Open(dir_.File());
    store.SetInts(Record(7));
  }
  const int status = InChild([&] {
    if (!LimitFileSizes(0)) return 2;
    // Neither start can write, so the second one reads 7 again and not the 8 the first held in
    // memory. One error per start makes the two counted below.
    for (int start = 0; start < 2; ++start) {
      KeyValueStore store;
      store.Open(dir_.File());
      if (store.IsOpen() || store.GetInt("Coin") != 7 || store.GetInt("Level") != 7) return 3;
      store.SetInt("Coin", 8 + start);
      if (store.IsOpen() || store.GetInt("Coin") != 8 + start) return 4;
    }
    if (ErrorCount() != 2 || !Debug::Contains("keeping progress in memory")) return 5;
    KeyValueStore store;
    store.Open(dir_.File());
    store.SetInt("Coin", 10);
    if (!LimitFileSizes(RLIM_INFINITY)) return 2;
    // This write gets the file opened at last, and the Coin value of 10 held in memory goes into
    // it too.
    store.SetInt("Sound", 11);
    return store.IsOpen() && store.GetInt("Level") == 7 ? 0 : 6;
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);

  EXPECT_FALSE(fs::exists(dir_.Aside(1)));
  KeyValueStore store;
  store.Open(dir_.File());
  EXPECT_EQ(store.GetInt("Coin"), 10);
  EXPECT_EQ(store.GetInt("Sound"), 11);
  EXPECT_EQ(store.GetInt("Level"), 7);
  EXPECT_TRUE(Errors().empty());
}

// Starts a child that writes ever larger values and acknowledges each one, kills it at a moment
// unrelated to its loop, and returns the last value acknowledged (or -1).
int WriteUntilKilled(const fs::path& file, const fs::path& scratch) {
  int acks[2];
  if (pipe(acks) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    // Each side keeps one end of the pipe: the child writes, the parent reads.
    close(acks[0]);
    KeyValueStore store;
    store.Open(file);
    // Carries on from the file's last number, so values keep growing from one round to the next.
    for (int i = store.GetInt("Counter") + 1;; ++i) {
      store.SetInt("Counter", i);
      store.SetInts(Record(i));
      // Sent after both writes have returned, so an acknowledged i means that the counter and the
      // whole record hold at least i.
      if (write(acks[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  // The parent has to drop its copy of the write end, or its read loop would wait forever after
  // the child has died.
  close(acks[1]);
  int last = -1;
  int value = 0;
  // Waits for the first acknowledgement, so the child has finished at least one pass before it is
  // killed.
  if (read(acks[0], &value, sizeof value) == sizeof value) last = value;
  // Writes of our own let the child run on, so the kill is not tied to an acknowledgement.
  KeyValueStore own;
  own.Open(scratch);
  for (int i = 0; i < 50; ++i) own.SetInt("Busy", i);
  // SIGKILL cannot be caught, so the child's store gets no chance to close. Acknowledgements
  // already in the pipe can still be read, and the loop drains them to find the last.
  kill(child, SIGKILL);
  while (read(acks[0], &value, sizeof value) == sizeof value) last = value;
  close(acks[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that ended in some other way gives -1, which the caller's check rejects.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? last : -1;
}

TEST_F(KeyValueStoreTest, KilledProcessKeepsEveryAcknowledgedWrite) {
  // The rounds share one file, so each starts from what the previous kill left behind.
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    const int last = WriteUntilKilled(dir_.File(), dir_.File().replace_filename("busy.db"));
    ASSERT_GT(last, 0);
    KeyValueStore store;
    store.Open(dir_.File());
    const int counter = store.GetInt("Counter");
    const int record = store.GetInt("Coin");
    // The kill may land after the last acknowledgement, before the next one.
    EXPECT_TRUE(counter == last || counter == last + 1) << counter << " after " << last;
    // The record is written after the counter and may be one behind: a kill between the two writes
    // of pass 12 leaves Counter 12 and Coin 11.
    EXPECT_TRUE(record == counter || record == counter - 1) << record << " with " << counter;
    EXPECT_GE(record, last);
    // The six values must carry the same number, since a batch lands whole or not at all.
    for (const auto& [key, written] : Record(record)) EXPECT_EQ(store.GetInt(key), written) << key;
  }
  EXPECT_TRUE(Errors().empty());
}
}  // namespace
