// KeyValueStore.h — the player's persisted named integers: one SQLite file, read from an
// in-memory copy, every write committed before the call returns. A file that is really damaged
// is moved aside; one that only cannot be opened or written now (a full disk, an I/O error, a
// read-only folder) is kept: the run goes on with its in-memory copy, says so once, and saves
// everything unsaved with the next write the file accepts.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

class KeyValueStore {
public:
  using Entry = std::pair<std::string, int>;

  KeyValueStore() = default;
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  static KeyValueStore& Instance();  // the process-wide store

  // Replaces the in-memory copy with the file's contents. A file that is not a sound store is
  // moved aside and a fresh one started. Until Open, the store lives in memory only.
  // IsOpen is false while the file cannot be opened.
  void Open(const std::filesystem::path& file);
  void Close();  // later writes stay in memory
  bool IsOpen() const { return db_ != nullptr; }

  int GetInt(const std::string& key, int defaultValue = 0) const;
  bool HasKey(const std::string& key) const;
  void SetInt(const std::string& key, int value);
  // All entries in one transaction: after a crash either all of them are stored or none.
  void SetInts(std::span<const Entry> entries);
  void SetInts(std::initializer_list<Entry> entries) {
    SetInts(std::span(entries.begin(), entries.size()));
  }
  void DeleteAll();
  void Save();  // folds the write-ahead log into the file and syncs it

private:
  using Values = std::unordered_map<std::string, int>;
  // These return SQLite's primary result code and name what went wrong in `problem`.
  int OpenFile(std::string& problem, Values& values);
  int CheckIntegrity(std::string& problem);
  int LoadValues(Values& values);
  int PrepareStatements();
  void ReadWithoutWriting();  // what a file that cannot be opened for writing holds, if any
  bool Reopen();
  std::filesystem::path MoveAside(std::string& problem);  // empty when it stays
  void Commit(const std::string& what);  // writes everything unsaved in one transaction
  bool Write(const std::string& key, int value);
  bool Exec(sqlite3_stmt* statement);

  Values values_;
  std::unordered_set<std::string> unsaved_;  // written in memory, not yet in the file
  bool eraseUnsaved_ = false;                // an erase the file has not seen yet
  bool retry_ = false;                       // the file was kept: open it again on a write
  bool failing_ = false;                     // the last save failed and was logged
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};
