#include "platform/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/runtime/Log.h"

namespace fs = std::filesystem;

namespace {
// Only runs once the file has proved to be a sound store, so a file moved aside keeps its bytes.
constexpr const char* kSetUp =
    "PRAGMA journal_mode=WAL;"
    // In WAL mode NORMAL still writes every commit to the log before returning, so a killed
    // process loses nothing; only a power cut can take back the newest commits.
    "PRAGMA synchronous=NORMAL;";

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Keys may hold any bytes, a NUL included.
std::string Text(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (!text) return "null";
  return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column));
}

// The check reports one finding a line under a heading; the first one names the damage.
std::string FirstFinding(const std::string& report) {
  size_t start = 0;
  while (report.compare(start, 3, "***") == 0 && report.find('\n', start) != std::string::npos)
    start = report.find('\n', start) + 1;
  return report.substr(start, report.find('\n', start) - start);
}

// Only a file that is not a database, fails its integrity check or holds tables of another
// shape is damaged; a full disk, an I/O error or a read-only folder says nothing about it.
bool IsDamage(int rc) {
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_ERROR;
}

// A path inside a file: URI, every byte that is not plainly safe escaped.
std::string UriPath(const fs::path& path) {
  std::string out;
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || std::strchr("/._-~", c)) {
      out += char(c);
    } else {
      constexpr const char* kHex = "0123456789ABCDEF";
      out += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return out;
}

fs::path WithSuffix(fs::path path, const std::string& suffix) {
  path += suffix;
  return path;
}
}  // namespace

KeyValueStore::~KeyValueStore() {
  Close();
}

KeyValueStore& KeyValueStore::Instance() {
  static KeyValueStore store;
  return store;
}

void KeyValueStore::Open(const fs::path& file) {
  Close();
  file_ = file;
  values_.clear();
  unsaved_.clear();
  eraseUnsaved_ = retry_ = failing_ = false;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  std::string problem;
  const int rc = OpenFile(problem, values_);
  if (rc == SQLITE_OK) return;
  const std::string where = "key-value store " + file_.string() + ": ";
  if (!IsDamage(rc)) {
    retry_ = failing_ = true;
    ReadWithoutWriting();
    Debug::LogError(where + problem +
                    "; keeping progress in memory, saved as soon as the file can be written");
    return;
  }
  const fs::path aside = MoveAside(problem);
  if (aside.empty()) {
    Debug::LogError(where + problem + "; keeping progress in memory only");
    return;
  }
  Debug::LogError(where + problem + "; moved it to " + aside.string() +
                  " and started a fresh store");
  if (OpenFile(problem, values_) != SQLITE_OK)
    Debug::LogError(where + "cannot start a fresh store (" + problem +
                    "); keeping progress in memory only");
}

int KeyValueStore::OpenFile(std::string& problem, Values& values) {
  problem.clear();
  values.clear();
  int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db_, 1000);
    rc = CheckIntegrity(problem);
  }
  if (rc == SQLITE_OK) rc = LoadValues(values);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSetUp, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = PrepareStatements();
  if (rc != SQLITE_OK) {
    if (problem.empty()) problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
  }
  return rc & 0xff;
}

void KeyValueStore::ReadWithoutWriting() {
  // An immutable read needs no lock, log or scratch file; commits still in a log are not seen
  // now, but stay in it for the next open.
  sqlite3* db = nullptr;
  const std::string uri = "file:" + UriPath(fs::absolute(file_)) + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK) {
    std::swap(db, db_);
    std::string damage;
    if (CheckIntegrity(damage) == SQLITE_OK) LoadValues(values_);
    std::swap(db, db_);
  }
  sqlite3_close(db);
}

bool KeyValueStore::Reopen() {
  std::string problem;
  Values stored;
  if (OpenFile(problem, stored) != SQLITE_OK) return false;
  retry_ = false;
  // The file is older than memory for every key this run has written.
  if (!eraseUnsaved_)
    for (auto& [key, value] : stored)
      if (!unsaved_.contains(key)) values_[key] = value;
  return true;
}

int KeyValueStore::CheckIntegrity(std::string& problem) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    std::string verdict = Text(check, 0);
    rc = SQLITE_OK;
    if (verdict != "ok") {
      problem = "failed its integrity check (" + FirstFinding(verdict) + ")";
      rc = SQLITE_CORRUPT;
    }
  }
  sqlite3_finalize(check);
  return rc;
}

int KeyValueStore::LoadValues(Values& values) {
  int rc = sqlite3_exec(db_,
                        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL,"
                        " value INTEGER NOT NULL) WITHOUT ROWID",
                        nullptr, nullptr, nullptr);
  sqlite3_stmt* select = nullptr;
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &select, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
    rc = SQLITE_OK;  // a row read is a step that went well
    std::string key = Text(select, 0);
    const bool integer = sqlite3_column_type(select, 1) == SQLITE_INTEGER;
    const std::int64_t value = sqlite3_column_int64(select, 1);
    if (!integer || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
      Debug::LogError("key-value store " + file_.string() + ": value of \"" + key +
                      "\" is not a 32-bit integer (" + Text(select, 1) +
                      "); reading it as missing");
      continue;
    }
    values[key] = int(value);
  }
  sqlite3_finalize(select);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int KeyValueStore::PrepareStatements() {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&upsert_,
       "INSERT INTO kv(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&deleteAll_, "DELETE FROM kv"},
      {&begin_, "BEGIN"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& [statement, sql] : statements) {
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

fs::path KeyValueStore::MoveAside(std::string& problem) {
  if (!Exists(file_)) return {};
  int n = 1;
  while (Exists(WithSuffix(file_, ".corrupt-" + std::to_string(n)))) ++n;
  const fs::path aside = WithSuffix(file_, ".corrupt-" + std::to_string(n));
  std::error_code ec;
  fs::rename(file_, aside, ec);
  if (ec) {
    problem += "; could not move it aside (" + ec.message() + ")";
    return {};
  }
  // SQLite usually removes a stale log itself; one it left would be replayed into the fresh file.
  for (const char* companion : {"-wal", "-shm"})
    if (Exists(WithSuffix(file_, companion)))
      fs::rename(WithSuffix(file_, companion), WithSuffix(aside, companion), ec);
  return aside;
}

void KeyValueStore::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &deleteAll_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool KeyValueStore::HasKey(const std::string& key) const {
  return values_.contains(key);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  unsaved_.insert(key);
  Commit("could not write \"" + key + "\"");
}

void KeyValueStore::SetInts(std::span<const Entry> entries) {
  for (const auto& [key, value] : entries) {
    values_[key] = value;
    unsaved_.insert(key);
  }
  Commit("could not write a record of " + std::to_string(entries.size()) + " values");
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  unsaved_.clear();
  eraseUnsaved_ = true;
  Commit("could not erase the store");
}

void KeyValueStore::Commit(const std::string& what) {
  if (!db_ && !(retry_ && Reopen())) return;
  bool ok = Exec(begin_);
  if (eraseUnsaved_) ok = ok && Exec(deleteAll_);
  for (const std::string& key : unsaved_) ok = ok && Write(key, values_.at(key));
  ok = ok && Exec(commit_);
  const std::string where = "key-value store " + file_.string() + ": ";
  if (ok) {
    unsaved_.clear();
    eraseUnsaved_ = false;
    if (std::exchange(failing_, false)) Debug::Log(where + "saving again");
    return;
  }
  // Said once; every later write tries again with everything still unsaved.
  if (!failing_)
    Debug::LogError(where + what + " (" + sqlite3_errmsg(db_) +
                    "); keeping progress in memory, saved as soon as the file can be written");
  failing_ = true;
  if (!sqlite3_get_autocommit(db_)) Exec(rollback_);
}

void KeyValueStore::Save() {
  if (!db_) return;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
      SQLITE_OK)
    Debug::LogError("key-value store " + file_.string() + ": could not flush the store (" +
                    sqlite3_errmsg(db_) + ")");
}

bool KeyValueStore::Write(const std::string& key, int value) {
  // The key is only ever a bound parameter: no text of it reaches the SQL.
  sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 2, value);
  bool ok = Exec(upsert_);
  sqlite3_clear_bindings(upsert_);
  return ok;
}

bool KeyValueStore::Exec(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}
