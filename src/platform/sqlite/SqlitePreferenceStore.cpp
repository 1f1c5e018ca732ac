#include "platform/sqlite/SqlitePreferenceStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Log.hpp"

namespace platform::sqlite {

namespace fs = std::filesystem;

namespace {

// How long a write waits for another process that holds the file (a second copy of the game).
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM preferences WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kCheckpoint = "PRAGMA wal_checkpoint(TRUNCATE)";

// Results that say the file itself is bad, as opposed to being out of reach right now.
bool MeansUnreadable(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

std::string ErrorText(sqlite3* db, int code) {
  if (db != nullptr && sqlite3_errcode(db) == code) return sqlite3_errmsg(db);
  return sqlite3_errstr(code);
}

// "20240101T040000Z": sortable and free of characters that file systems dislike.
std::string UtcStamp() {
  const engine::CivilTime c = engine::Clock::SystemUtcNow().ToCivil();
  char text[24];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return text;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// A name beside `path` that no file (nor its journals) has: "<path><infix><UTC time>[-n]".
fs::path FreeName(const fs::path& path, const std::string& infix) {
  const std::string base = path.string() + infix + UtcStamp();
  fs::path name = base;
  auto taken = [](const fs::path& candidate) {
    return Exists(candidate) || Exists(WithSuffix(candidate, "-wal")) || Exists(WithSuffix(candidate, "-journal"));
  };
  for (int n = 1; taken(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Moves the store and its journal files aside under a name no other file has; the index file
// ("-shm") only mirrors the log and is removed, as is an empty journal. The journals go first and
// come back if the store itself cannot follow: a journal left behind alone would be replayed into
// the fresh store. Answers the new path, or the error.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
  constexpr const char* kJournals[] = {"-wal", "-journal"};
  const fs::path target = FreeName(path, ".corrupt-");

  std::vector<const char*> moved;
  auto undo = [&](const std::error_code& ec) {
    error = ec.message();
    std::error_code ignored;
    for (const char* suffix : moved) fs::rename(WithSuffix(target, suffix), WithSuffix(path, suffix), ignored);
    return std::nullopt;
  };
  std::error_code ec;
  for (const char* suffix : kJournals) {
    const fs::path from = WithSuffix(path, suffix);
    if (!Exists(from)) continue;
    if (fs::is_regular_file(from, ec) && fs::file_size(from, ec) == 0 && !ec) {
      fs::remove(from, ec);  // the check itself may have left an empty one
    } else {
      fs::rename(from, WithSuffix(target, suffix), ec);
      if (!ec) moved.push_back(suffix);
    }
    if (ec) return undo(ec);
  }
  fs::rename(path, target, ec);
  if (ec) return undo(ec);
  fs::remove(WithSuffix(path, "-shm"), ec);
  return target;
}

// Bound as a parameter, never spliced into SQL; the length is given so that any byte may appear.
int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text64(statement, index, text.data(), static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                             SQLITE_UTF8);
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Byte 18 of the file's header is the format needed to write it: 1 (rollback journal) or 2 (write-ahead
// log); SQLite opens a file of a later format for reading only.
bool HasNewerWriteFormat(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  unsigned char header[19] = {};
  const bool read = ::read(fd, header, sizeof header) == static_cast<ssize_t>(sizeof header);
  close(fd);
  return read && header[18] > 2;
}

// Makes a rename, link or removal in the folder survive a power loss.
void SyncFolder(const fs::path& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool SyncFile(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

// Copies a regular file's bytes, never through a link; the copy is new (O_EXCL) and private.
bool CopyFileBytes(const fs::path& from, const fs::path& to) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (in < 0) return false;
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool ok = out >= 0;
  char buffer[1 << 15];
  while (ok) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      ok = errno == EINTR;
      continue;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      done += w;
    }
  }
  if (out >= 0) close(out);
  close(in);
  return ok;
}

// The names of the files in the store's folder that begin with the store's name and `infix`, the journal and
// index files (-wal, -shm, -journal) left out.
std::vector<fs::path> Siblings(const fs::path& path, const std::string& infix) {
  std::vector<fs::path> found;
  const std::string prefix = path.filename().string() + infix;
  std::error_code ec;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    auto endsWith = [&](const std::string& suffix) {
      return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    if (endsWith("-wal") || endsWith("-shm") || endsWith("-journal")) continue;
    found.push_back(path.has_parent_path() ? path.parent_path() / name : fs::path(name));
  }
  std::sort(found.begin(), found.end());
  return found;
}

void RemoveWithJournals(const fs::path& path) {
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(WithSuffix(path, suffix), ec);
  fs::remove(path, ec);
}

// The folder cannot take a new file (a read-only file system or folder).
bool FolderRefusesWrites(const fs::path& path) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  return access(folder.c_str(), W_OK) != 0;
}

// The single text answer of a pragma, or nothing on failure.
std::optional<std::string> PragmaText(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* raw = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (code != SQLITE_OK) return std::nullopt;
  code = sqlite3_step(statement.get());
  if (code != SQLITE_ROW) return std::nullopt;
  const unsigned char* text = sqlite3_column_text(statement.get(), 0);
  std::string answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  code = SQLITE_OK;
  return answer;
}

}  // namespace

struct SqlitePreferenceStore::Attempt {
  std::optional<Connection> connection;
  // A sound store that SQLite will only read (a later file format, or a file without write permission).
  SqliteDatabase readOnly;
  int code = SQLITE_OK;
  std::string error;
};

struct SqlitePreferenceStore::SavedValue {
  std::string key;
  SqliteValue value;
};

// Every row of a sound store's table, values with their own types; none when it cannot be read.
std::optional<std::vector<SqlitePreferenceStore::SavedValue>> SqlitePreferenceStore::ReadAll(sqlite3* db,
                                                                                             std::string& error) {
  std::vector<SavedValue> values;
  int code = SQLITE_OK;
  const std::optional<std::string> tables =
      PragmaText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'", code);
  if (!tables) {
    error = ErrorText(db, code);
    return std::nullopt;
  }
  if (*tables == "0") return values;
  sqlite3_stmt* raw = nullptr;
  code = sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &raw, nullptr);
  SqliteStatement select(raw);
  while (code == SQLITE_OK && (code = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* key = static_cast<const char*>(sqlite3_column_blob(select.get(), 0));
    SqliteValue value(sqlite3_value_dup(sqlite3_column_value(select.get(), 1)));
    if (!value) {
      code = SQLITE_NOMEM;
      break;
    }
    values.push_back(
        {std::string(key != nullptr ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0))),
         std::move(value)});
    code = SQLITE_OK;
  }
  if (code != SQLITE_DONE) {
    error = ErrorText(db, code);
    return std::nullopt;
  }
  return values;
}

// Writes the values into this store in one transaction: all of them or, on failure, none.
bool SqlitePreferenceStore::WriteAll(const std::vector<SavedValue>& values, bool keepHigher) {
  sqlite3* db = connection_.db.get();
  if (Exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
  for (const SavedValue& saved : values) {
    if (keepHigher && keepHigher_.count(saved.key) != 0 && sqlite3_value_type(saved.value.get()) == SQLITE_INTEGER) {
      bool higher = false;
      Read(saved.key, [&](sqlite3_stmt* row) {
        higher = sqlite3_column_type(row, 0) == SQLITE_INTEGER &&
                 sqlite3_column_int64(row, 0) > sqlite3_value_int64(saved.value.get());
      });
      if (higher) continue;
    }
    SqliteStatementUse use(connection_.upsert.get());
    int code = BindText(use.get(), 1, saved.key);
    if (code == SQLITE_OK) code = sqlite3_bind_value(use.get(), 2, saved.value.get());
    if (code == SQLITE_OK) code = sqlite3_step(use.get());
    if (code != SQLITE_DONE) {
      Exec(db, "ROLLBACK");
      return false;
    }
  }
  return Exec(db, "COMMIT") == SQLITE_OK;
}

SqlitePreferenceStore::Attempt SqlitePreferenceStore::Connect(const std::string& target, bool create) {
  Attempt attempt;
  sqlite3* raw = nullptr;
  // open_v2 hands out a connection even when it fails; the handle closes it either way. The name's last part
  // is never followed as a link (the folder's part is resolved by the caller).
  int code = sqlite3_open_v2(target.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOFOLLOW, nullptr);
  SqliteDatabase db(raw);
  auto fail = [&](int failure, std::string text) {
    attempt.code = failure;
    attempt.error = std::move(text);
    return std::move(attempt);
  };
  if (code != SQLITE_OK) return fail(code, ErrorText(db.get(), code));
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  // Until the file is known to be good, nothing may change it: closing must not fold its log into it.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // The check is the first access to the file, so it also tells a file that is no database at all. The full
  // check, not the quick one: only it sees rows out of key order, in which a key can no longer be found, so
  // that deleting it does nothing and writing it may add a second row. The store is small; the check is quick.
  const std::optional<std::string> check = PragmaText(db.get(), "PRAGMA integrity_check", code);
  if (!check) return fail(code, ErrorText(db.get(), code));
  if (*check != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + *check);

  // A table of the same name but another layout makes the file unreadable; preparing does not write.
  const std::optional<std::string> tables =
      PragmaText(db.get(), "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'", code);
  if (!tables) return fail(code, ErrorText(db.get(), code));
  if (*tables != "0") {
    for (const char* sql : {kSelect, kUpsert, kDelete}) {
      sqlite3_stmt* statement = nullptr;
      code = sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr);
      SqliteStatement probe(statement);
      if (code != SQLITE_OK) return fail(code, ErrorText(db.get(), code));
    }
  }

  // Only now, after the first read, does SQLite know whether it may write the file.
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    attempt.readOnly = std::move(db);
    attempt.code = SQLITE_READONLY;
    attempt.error = sqlite3_errstr(SQLITE_READONLY);
    return attempt;
  }

  const std::optional<std::string> mode = PragmaText(db.get(), "PRAGMA journal_mode = WAL", code);
  if (!mode) return fail(code, ErrorText(db.get(), code));
  // With the write-ahead log a commit reaches the file at once and a checkpoint (Flush) syncs it;
  // without the log (a file system lacking shared memory) every commit is synced.
  code = Exec(db.get(), *mode == "wal" ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
  if (code != SQLITE_OK) return fail(code, ErrorText(db.get(), code));

  code = Exec(db.get(), kCreateTable);
  if (code != SQLITE_OK) return fail(code, ErrorText(db.get(), code));

  Connection connection;
  for (auto [sql, handle] : {std::pair{kSelect, &connection.select}, std::pair{kUpsert, &connection.upsert},
                             std::pair{kDelete, &connection.erase}, std::pair{kCheckpoint, &connection.checkpoint}}) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    handle->reset(statement);
    if (code != SQLITE_OK) return fail(code, ErrorText(db.get(), code));
  }
  // A good store folds its log into the file when it closes.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  connection.db = std::move(db);
  attempt.connection = std::move(connection);
  return attempt;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenInMemory() {
  Attempt attempt = Connect(":memory:");
  // An in-memory database fails only when memory is exhausted, where nothing can go on.
  if (!attempt.connection) throw std::runtime_error("Cannot create an in-memory preference store: " + attempt.error);
  return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(*attempt.connection), {}, {}));
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::InMemoryWith(const std::vector<SavedValue>& values) {
  std::unique_ptr<SqlitePreferenceStore> store = OpenInMemory();
  if (!store->WriteAll(values)) throw std::runtime_error("Cannot fill the in-memory preference store");
  return store;
}

std::optional<SqlitePreferenceStore::FileId> SqlitePreferenceStore::IdOf(const std::string& target) {
  struct stat info {};
  if (lstat(target.c_str(), &info) != 0) return std::nullopt;
  return FileId{info.st_dev, info.st_ino};
}

// A folder that takes no new file cannot hold the index SQLite keeps beside a store with a write-ahead log:
// a private copy of the file and its log, in the system's temporary folder, is read instead.
std::optional<std::vector<SqlitePreferenceStore::SavedValue>> SqlitePreferenceStore::ReadCopy(const fs::path& path,
                                                                                              std::string& error) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "orbul-store-XXXXXX").string();
  if (ec || mkdtemp(pattern.data()) == nullptr) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  const fs::path folder = pattern;
  const fs::path copy = folder / "copy.sqlite3";
  std::optional<std::vector<SavedValue>> values;
  if (!CopyFileBytes(path, copy) ||
      (Exists(WithSuffix(path, "-wal")) && !CopyFileBytes(WithSuffix(path, "-wal"), WithSuffix(copy, "-wal")))) {
    error = "cannot copy it: " + std::string(std::strerror(errno));
  } else {
    Attempt attempt = Connect(copy.string(), false);
    if (attempt.connection) {
      values = ReadAll(attempt.connection->db.get(), error);
    } else {
      error = attempt.error;
    }
  }
  fs::remove_all(folder, ec);
  return values;
}

// The values of a store file read by a read-only connection of its own (its write-ahead log included).
std::optional<std::vector<SqlitePreferenceStore::SavedValue>> SqlitePreferenceStore::ReadStoreFile(const fs::path& path,
                                                                                                   std::string& error) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
  std::optional<std::vector<SavedValue>> values;
  {
    SqliteDatabase db(raw);
    if (code != SQLITE_OK) {
      error = ErrorText(db.get(), code);
    } else {
      sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
      values = ReadAll(db.get(), error);
    }
  }
  std::error_code ec;
  fs::remove(WithSuffix(path, "-shm"), ec);  // the reading made it; the file's log stays beside it
  return values;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const fs::path& path) {
  const std::string name = path.string();
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);  // a failure shows as a failed open
  // An absolute name is never taken as a URI ("file:...") or as ":memory:". Links in the folder's path are
  // resolved here, so that SQLite, which refuses any link, refuses only one at the file itself.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  fs::path real = fs::canonical(folder, ec);
  if (ec) real = fs::absolute(folder, ec);
  const std::string target = (real / path.filename()).string();

  // A fresh store built under a temporary name by a takeover that was cut short.
  for (const fs::path& stale : Siblings(path, ".new-")) RemoveWithJournals(stale);

  const bool existed = Exists(path);
  Attempt attempt = Connect(target);
  if (attempt.readOnly) {
    std::string readError;
    std::optional<std::vector<SavedValue>> values = ReadAll(attempt.readOnly.get(), readError);
    attempt.readOnly.reset();  // its lock goes before the file may be moved
    // In a folder that takes no new file, SQLite may fail to read the log beside the file: a copy is read.
    if (!values && FolderRefusesWrites(path)) values = ReadCopy(path, readError);
    if (!values) {
      attempt.code = SQLITE_CORRUPT;
      attempt.error = readError;
    } else if (!HasNewerWriteFormat(path)) {
      engine::Log::PlayerWarning(
          "Preference store {0} cannot be written ({1}); keeping preferences in memory for this run, starting from "
          "its values",
          name, attempt.error);
      auto store = InMemoryWith(*values);
      store->MarkUnsaved("the store cannot be written");
      return store;
    } else {
      return TakeOverNewerFormat(path, target, *values);
    }
  }
  if (!attempt.connection && MeansUnreadable(attempt.code)) {
    std::string moveError;
    if (const std::optional<fs::path> aside = MoveAside(path, moveError)) {
      engine::Log::PlayerWarning("Preference store {0} is unreadable ({1}); moved it to {2} and starting with defaults",
                                 name, attempt.error, aside->string());
      attempt = Connect(target);
    } else {
      engine::Log::PlayerWarning(
          "Preference store {0} is unreadable ({1}) and could not be moved aside ({2}); keeping preferences in memory "
          "for this run",
          name, attempt.error, moveError);
      auto store = OpenInMemory();
      store->MarkUnsaved("the store is unreadable");
      return store;
    }
  }
  if (!attempt.connection) {
    if (existed && FolderRefusesWrites(path)) {
      std::string copyError;
      if (std::optional<std::vector<SavedValue>> values = ReadCopy(path, copyError)) {
        engine::Log::PlayerWarning(
            "Preference store {0} cannot be opened ({1}): its folder cannot be written; keeping preferences in "
            "memory for this run, starting from its values",
            name, attempt.error);
        auto store = InMemoryWith(*values);
        store->MarkUnsaved("the data folder cannot be written");
        return store;
      }
    }
    engine::Log::PlayerWarning(
        "Preference store {0} cannot be opened ({1}); keeping preferences in memory for this run", name, attempt.error);
    auto store = OpenInMemory();
    store->MarkUnsaved("the store cannot be opened");
    return store;
  }
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(std::move(*attempt.connection), path, target));
  if (!existed) store->TakeValuesKeptAside();
  return store;
}

// A store of a later format kept aside by a takeover, beside a store that was made fresh: the values it holds
// that the fresh one lacks were lost to the takeover being cut short, and come back.
void SqlitePreferenceStore::TakeValuesKeptAside() {
  for (const fs::path& aside : Siblings(path_, ".corrupt-")) {
    if (!HasNewerWriteFormat(aside)) continue;
    std::string error;
    const std::optional<std::vector<SavedValue>> values = ReadStoreFile(aside, error);
    if (!values) continue;
    std::vector<SavedValue> missing;
    for (const SavedValue& saved : *values) {
      if (HasKey(saved.key)) continue;
      missing.push_back({saved.key, SqliteValue(sqlite3_value_dup(saved.value.get()))});
      if (!missing.back().value) return;
    }
    if (missing.empty() || !WriteAll(missing)) continue;
    Flush();
    engine::Log::PlayerWarning("Preference store {0} lacked {1} values kept in {2}; took them from there",
                               path_.string(), missing.size(), aside.string());
  }
}

// A file of a later format reads but never takes a write: its values move into a fresh store of this game's
// format, and the file itself is kept aside. Every step leaves a whole store at the path: the fresh store is
// built and synced under a temporary name, the old file is kept aside by hard links (the very file and its
// log) before its log is removed from the path, and only then does the fresh one replace it. A start after a
// kill in between finds the aside by its inode and reads the values there.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::TakeOverNewerFormat(
    const fs::path& path, const std::string& target, const std::vector<SavedValue>& pathValues) {
  const std::string name = path.string();
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  auto inMemory = [&](const std::vector<SavedValue>& values, const std::string& why) {
    engine::Log::PlayerWarning(
        "Preference store {0} is of a newer file format that this game cannot write{1}; keeping preferences in "
        "memory for this run, starting from its values",
        name, why);
    auto store = InMemoryWith(values);
    store->MarkUnsaved("the store is of a newer file format");
    return store;
  };

  // 1. The values: from an aside that is this very file when a takeover was cut short (its log is there).
  const std::optional<FileId> id = IdOf(name);
  std::optional<fs::path> aside;
  for (const fs::path& candidate : Siblings(path, ".corrupt-")) {
    if (id && IdOf(candidate.string()) == id) aside = candidate;
  }
  std::optional<std::vector<SavedValue>> asideValues;
  if (aside) {
    std::string error;
    asideValues = ReadStoreFile(*aside, error);
  }
  const std::vector<SavedValue>& values = asideValues ? *asideValues : pathValues;

  // 2. The fresh store, whole and synced under a temporary name.
  const fs::path fresh = FreeName(path, ".new-");
  {
    Attempt attempt = Connect(fresh.string());
    if (!attempt.connection) {
      RemoveWithJournals(fresh);
      return inMemory(values, ", and a fresh store cannot be made (" + attempt.error + ")");
    }
    bool written = false;
    {
      // Closing the last connection folds the log into the file and removes the log.
      SqlitePreferenceStore building(std::move(*attempt.connection), {}, {});
      written = building.WriteAll(values);
    }
    if (!written || Exists(WithSuffix(fresh, "-wal")) || !SyncFile(fresh)) {
      RemoveWithJournals(fresh);
      return inMemory(values, ", and its values could not be carried over into a fresh store");
    }
    SyncFolder(folder);
  }

  // 3. The old file kept aside: linked (the log first, so that a complete aside name means a complete copy),
  // else moved when the file system has no links.
  std::error_code ec;
  if (!aside) {
    const fs::path name2 = FreeName(path, ".corrupt-");
    bool linked = true;
    for (const char* suffix : {"-wal", "-journal"}) {
      if (Exists(WithSuffix(path, suffix))) {
        fs::create_hard_link(WithSuffix(path, suffix), WithSuffix(name2, suffix), ec);
        if (ec) linked = false;
      }
    }
    if (linked) fs::create_hard_link(path, name2, ec);
    if (linked && !ec) {
      aside = name2;
    } else {
      for (const char* suffix : {"-wal", "-journal"}) fs::remove(WithSuffix(name2, suffix), ec);
      std::string moveError;
      aside = MoveAside(path, moveError);
      if (!aside) {
        RemoveWithJournals(fresh);
        return inMemory(values, ", and could not be moved aside (" + moveError + ")");
      }
    }
    SyncFolder(folder);
  }
  // 4. The old file's log and index leave the path (they live on under the aside's name), then the fresh store
  // takes the path.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(WithSuffix(path, suffix), ec);
  fs::remove(WithSuffix(*aside, "-shm"), ec);
  SyncFolder(folder);
  fs::rename(fresh, path, ec);
  if (ec) {
    const std::string error = ec.message();
    RemoveWithJournals(fresh);
    return inMemory(values,
                    "; moved it to " + aside->string() + ", but a fresh store cannot take its place (" + error + ")");
  }
  SyncFolder(folder);

  Attempt attempt = Connect(target);
  if (!attempt.connection) {
    return inMemory(
        values, "; moved it to " + aside->string() + ", but the fresh store cannot be opened (" + attempt.error + ")");
  }
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(std::move(*attempt.connection), path, target));
  engine::Log::PlayerWarning(
      "Preference store {0} is of a newer file format that this game cannot write; moved it to {1} and carried its "
      "values over into a fresh store",
      name, aside->string());
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(Connection connection, fs::path path, std::string target)
    : connection_(std::move(connection)), path_(std::move(path)), target_(std::move(target)) {
  if (!target_.empty()) {
    fileId_ = IdOf(target_);
    logId_ = IdOf(target_ + "-wal");
  }
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

bool SqlitePreferenceStore::CheckIntegrity() const {
  int code = SQLITE_OK;
  const std::optional<std::string> check = PragmaText(connection_.db.get(), "PRAGMA quick_check", code);
  return check && *check == "ok";
}

template <typename OnRow>
void SqlitePreferenceStore::Read(const std::string& key, OnRow onRow) const {
  SqliteStatementUse use(connection_.select.get());
  int code = BindText(use.get(), 1, key);
  if (code == SQLITE_OK) code = sqlite3_step(use.get());
  if (code == SQLITE_ROW) {
    onRow(use.get());
  } else if (code != SQLITE_DONE) {
    engine::Log::Warning("Preference store could not read {0} ({1})", key, ErrorText(connection_.db.get(), code));
  }
}

template <typename Bind>
void SqlitePreferenceStore::Write(const std::string& key, sqlite3_stmt* statement, const char* action, Bind bind) {
  // Stepped outside any transaction, the statement commits on its own: one transaction per write.
  SqliteStatementUse use(statement);
  int code = bind(statement);
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  if (code != SQLITE_DONE) {
    const std::string error = ErrorText(connection_.db.get(), code);
    engine::Log::Warning("Preference store could not {0} {1} ({2})", action, key, error);
    MarkUnsaved("a write failed (" + error + ")");
  }
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const {
  bool found = false;
  Read(key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

// A key holding the other type reads as the default, as in the memory store.
int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  int value = defaultValue;
  Read(key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return;
    // The game stores 32-bit integers only: a larger one (a file edited by hand) reads as the default,
    // like a value of another type, rather than cut to its low 32 bits.
    const sqlite3_int64 stored = sqlite3_column_int64(row, 0);
    if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max()) {
      if (outOfRangeKeys_.insert(key).second) {
        engine::Log::Warning("The stored value {0} under {1} is beyond the 32-bit range; {2} is used instead",
                             static_cast<long long>(stored), key, defaultValue);
      }
      return;
    }
    value = static_cast<int>(stored);
  });
  return value;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  std::string value = defaultValue;
  Read(key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
    const auto* text = static_cast<const char*>(sqlite3_column_blob(row, 0));
    value.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
  });
  return value;
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
  Write(key, connection_.upsert.get(), "write", [&](sqlite3_stmt* statement) {
    const int code = BindText(statement, 1, key);
    return code == SQLITE_OK ? sqlite3_bind_int(statement, 2, value) : code;
  });
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  Write(key, connection_.upsert.get(), "write", [&](sqlite3_stmt* statement) {
    const int code = BindText(statement, 1, key);
    return code == SQLITE_OK ? BindText(statement, 2, value) : code;
  });
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  Write(key, connection_.erase.get(), "remove", [&](sqlite3_stmt* statement) { return BindText(statement, 1, key); });
}

void SqlitePreferenceStore::MarkUnsaved(const std::string& reason) {
  if (unsaved_.empty()) unsaved_ = reason;
}

bool SqlitePreferenceStore::StillAtPath() const { return fileId_ && IdOf(target_) == fileId_; }

// From here on the run keeps its values in memory only (the values given, else those of the open store).
void SqlitePreferenceStore::KeepToMemory(const std::string& reason, const std::vector<SavedValue>* given) {
  std::optional<std::vector<SavedValue>> values;
  if (given == nullptr && connection_.db) {
    std::string error;
    values = ReadAll(connection_.db.get(), error);
    given = values ? &*values : nullptr;
  }
  std::unique_ptr<SqlitePreferenceStore> memory = given ? InMemoryWith(*given) : OpenInMemory();
  CloseConnection();
  connection_ = std::move(memory->connection_);
  path_.clear();
  fileId_.reset();
  MarkUnsaved(reason);
}

// Statements first, then the connection, which folds its log into its file and removes the log by name.
void SqlitePreferenceStore::CloseConnection() {
  connection_.select.reset();
  connection_.upsert.reset();
  connection_.erase.reset();
  connection_.checkpoint.reset();
  connection_.db.reset();
}

// The file at the path is no longer the one open (moved over, removed): what the run holds is written to the
// store found there, or to a fresh one, and the run goes on with that one. The open connection closes first:
// its log beside the path belongs to the file it had open and must not be read into the one now there.
void SqlitePreferenceStore::Rejoin() {
  const std::string name = path_.string();
  std::string error;
  std::optional<std::vector<SavedValue>> values = ReadAll(connection_.db.get(), error);
  if (!values) {
    engine::Log::PlayerWarning(
        "Preference store {0} was replaced or removed during the run, and this run's values cannot be read ({1})", name,
        error);
    MarkUnsaved("the store was replaced during the run");
    return;
  }
  // SQLite leaves the log of a file that moved: that log, still ours (same inode), would be read into the store
  // now at the path. A log that came with that store is another file and stays.
  const std::optional<FileId> ourLog = IdOf(target_ + "-wal");
  CloseConnection();
  if (ourLog && ourLog == logId_) {
    std::error_code ec;
    fs::remove(WithSuffix(fs::path(target_), "-wal"), ec);
    fs::remove(WithSuffix(fs::path(target_), "-shm"), ec);
  }
  Attempt attempt = Connect(target_);
  if (!attempt.connection && (attempt.readOnly || MeansUnreadable(attempt.code))) {
    attempt.readOnly.reset();
    std::string moveError;
    if (MoveAside(path_, moveError)) attempt = Connect(target_);
  }
  if (!attempt.connection) {
    engine::Log::PlayerWarning(
        "Preference store {0} was replaced or removed during the run, and the store at that path cannot be opened "
        "({1}); keeping preferences in memory for the rest of this run",
        name, attempt.error.empty() ? std::string("unreadable") : attempt.error);
    KeepToMemory("the store was replaced during the run and cannot be opened", &*values);
    return;
  }
  connection_ = std::move(*attempt.connection);
  fileId_ = IdOf(target_);
  logId_ = IdOf(target_ + "-wal");
  if (!WriteAll(*values, /*keepHigher=*/true)) {
    engine::Log::PlayerWarning(
        "Preference store {0} was replaced or removed during the run, and this run's values could not be written to "
        "the store now at that path",
        name);
    MarkUnsaved("the store was replaced during the run and the values could not be written");
    return;
  }
  engine::Log::PlayerWarning(
      "Preference store {0} was replaced or removed during the run; wrote this run's values to the store now at "
      "that path",
      name);
}

void SqlitePreferenceStore::Flush() {
  if (!IsPersistent()) return;
  if (ownershipCheck_) {
    switch (ownershipCheck_()) {
      case Ownership::Owned:
        break;
      case Ownership::Retaken:
        engine::Log::PlayerWarning("The data folder's lock was removed during the run; took it again");
        break;
      case Ownership::HeldElsewhere:
        engine::Log::PlayerWarning(
            "The data folder's lock was removed during the run and another copy of the game holds it now; this run "
            "writes nothing more to {0}",
            path_.string());
        KeepToMemory("another copy of the game holds the data folder");
        return;
    }
  }
  if (!StillAtPath()) Rejoin();
  // The checkpoint syncs the log, copies it into the database file, syncs that and empties the log.
  SqliteStatementUse use(connection_.checkpoint.get());
  const int code = sqlite3_step(use.get());
  if (code != SQLITE_ROW) {
    const std::string error = ErrorText(connection_.db.get(), code);
    engine::Log::Warning("Preference store could not flush ({0})", error);
    MarkUnsaved("a flush failed (" + error + ")");
  } else if (sqlite3_column_int(use.get(), 0) != 0) {
    engine::Log::Warning("Preference store could not flush ({0})", "another process kept the checkpoint from ending");
  }
}

int SqlitePreferenceStore::StoredInt(const std::string& key, int defaultValue) const {
  if (!IsPersistent()) return GetInt(key, defaultValue);
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(target_.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
  SqliteDatabase db(raw);
  if (code != SQLITE_OK) return defaultValue;
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db.get(), kSelect, -1, &statement, nullptr) != SQLITE_OK) return defaultValue;
  SqliteStatement select(statement);
  int value = defaultValue;
  if (BindText(select.get(), 1, key) == SQLITE_OK && sqlite3_step(select.get()) == SQLITE_ROW &&
      sqlite3_column_type(select.get(), 0) == SQLITE_INTEGER) {
    const sqlite3_int64 stored = sqlite3_column_int64(select.get(), 0);
    if (stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max()) {
      value = static_cast<int>(stored);
    }
  }
  return value;
}

}  // namespace platform::sqlite
