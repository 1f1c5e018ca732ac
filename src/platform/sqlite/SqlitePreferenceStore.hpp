#pragma once
// The desktop's preference store: one SQLite file (write-ahead log), one transaction per write.
// A write survives a crash of the program as soon as it returns; Flush() makes every write so far
// survive a power loss as well.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.hpp"
#include "platform/sqlite/SqliteHandles.hpp"

namespace platform::sqlite {

class SqlitePreferenceStore final : public engine::PreferenceStore {
 public:
  // The store's file name inside the data folder.
  static constexpr const char* FileName = "prefs.sqlite3";

  // Opens the store at `path`, creating it (and its folder) when missing. Never fails:
  // - a file that is not a readable preference store (corrupt, failing its integrity check, or of
  //   another layout) is moved aside as "<path>.corrupt-<UTC time>" together with its journal files,
  //   a warning is logged and a fresh store is created at `path`;
  // - a sound file of a later format, which SQLite only reads, is moved aside the same way and its values
  //   are carried over into the fresh store;
  // - a sound file that can be read but not written (no write permission) is left untouched, a warning is
  //   logged and the store keeps its values in memory for this run, starting from the file's values;
  // - a file that cannot be opened for other reasons (locked, no permission, disk trouble) is left
  //   untouched, a warning is logged and the store keeps its values in memory for this run; when the folder
  //   cannot be written (a read-only file system) the run starts from the file's values, including those a
  //   killed run left in its write-ahead log, read from a private copy.
  // The file is never opened through a symbolic link (links in the folder's own path are resolved). A fresh
  // store that finds a store of a later format kept aside holding values it lacks takes them (a takeover cut
  // short by an older version of this game).
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& path);
  // A store that keeps its values in memory only.
  static std::unique_ptr<SqlitePreferenceStore> OpenInMemory();

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  // False when the store fell back to memory (or was opened in memory).
  bool IsPersistent() const { return !path_.empty(); }
  // The file behind the store; empty when in memory.
  const std::filesystem::path& Path() const { return path_; }
  // True when SQLite's quick integrity check of the open database answers "ok".
  bool CheckIntegrity() const;

  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  // At each flush, the file at the path must still be the one open; when it was replaced or removed, the
  // run's values are written to the store now at the path (a fresh one when that cannot be read).
  void Flush() override;

  // The value read back from the file by a connection of its own; the value in memory when not persistent.
  int StoredInt(const std::string& key, int defaultValue = 0) const override;
  std::string UnsavedReason() const override { return unsaved_; }

  // A key whose integer value is never lowered when this run's values are written over another store
  // (a best score): the higher of the two stays.
  void KeepHigher(const std::string& key) { keepHigher_.insert(key); }

  // Whether this run still owns the data folder, asked at each flush before anything is written.
  enum class Ownership { Owned, Retaken, HeldElsewhere };
  void SetOwnershipCheck(std::function<Ownership()> check) { ownershipCheck_ = std::move(check); }

 private:
  struct Connection {
    // Declared first so that it is destroyed last, after its statements.
    SqliteDatabase db;
    SqliteStatement select;
    SqliteStatement upsert;
    SqliteStatement erase;
    SqliteStatement checkpoint;
  };
  struct Attempt;
  struct SavedValue;

  struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
  };

  SqlitePreferenceStore(Connection connection, std::filesystem::path path, std::string target);
  static Attempt Connect(const std::string& target, bool create = true);
  static std::optional<FileId> IdOf(const std::string& target);
  static std::optional<std::vector<SavedValue>> ReadStoreFile(const std::filesystem::path& path, std::string& error);
  static std::optional<std::vector<SavedValue>> ReadCopy(const std::filesystem::path& path, std::string& error);
  void TakeValuesKeptAside();
  bool StillAtPath() const;
  void Rejoin();
  void KeepToMemory(const std::string& reason, const std::vector<SavedValue>* values = nullptr);
  void CloseConnection();
  void MarkUnsaved(const std::string& reason);
  static std::unique_ptr<SqlitePreferenceStore> InMemoryWith(const std::vector<SavedValue>& values);
  static std::unique_ptr<SqlitePreferenceStore> TakeOverNewerFormat(const std::filesystem::path& path,
                                                                    const std::string& target,
                                                                    const std::vector<SavedValue>& pathValues);
  static std::optional<std::vector<SavedValue>> ReadAll(sqlite3* db, std::string& error);
  // Writes the values in one transaction; with `keepHigher`, an integer under one of those keys stays when
  // the store holds a higher one.
  bool WriteAll(const std::vector<SavedValue>& values, bool keepHigher = false);

  // Runs the select statement for `key`; calls `onRow` with it when there is a row.
  template <typename OnRow>
  void Read(const std::string& key, OnRow onRow) const;
  // Binds the parameters of `statement` through `bind` and runs it as one transaction.
  template <typename Bind>
  void Write(const std::string& key, sqlite3_stmt* statement, const char* action, Bind bind);

  Connection connection_;
  std::filesystem::path path_;
  std::string target_;  // the name SQLite opened: the folder's real path and the file's name
  std::optional<FileId> fileId_;
  std::optional<FileId> logId_;  // the write-ahead log this connection keeps open
  std::set<std::string> keepHigher_;
  std::function<Ownership()> ownershipCheck_;
  std::string unsaved_;
  mutable std::set<std::string> outOfRangeKeys_;  // integer keys already reported as beyond 32 bits
};

}  // namespace platform::sqlite
