#include "platform/sqlite/SqlitePreferenceStore.hpp"

#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Log.hpp"

namespace platform {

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

// Moves the store and its journal files aside under a name no other file has; the index file
// ("-shm") only mirrors the log and is removed, as is an empty journal. The journals go first and
// come back if the store itself cannot follow: a journal left behind alone would be replayed into
// the fresh store. Answers the new path, or the error.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
  constexpr const char* kJournals[] = {"-wal", "-journal"};
  const std::string base = path.string() + ".corrupt-" + UtcStamp();
  fs::path target = base;
  auto taken = [](const fs::path& name) {
    return Exists(name) || Exists(WithSuffix(name, "-wal")) || Exists(WithSuffix(name, "-journal"));
  };
  for (int n = 1; taken(target); ++n) target = base + "-" + std::to_string(n);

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
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  unsigned char header[19] = {};
  const bool read = std::fread(header, 1, sizeof header, file) == sizeof header;
  std::fclose(file);
  return read && header[18] > 2;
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
bool SqlitePreferenceStore::WriteAll(const std::vector<SavedValue>& values) {
  sqlite3* db = connection_.db.get();
  if (Exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
  for (const SavedValue& saved : values) {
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

SqlitePreferenceStore::Attempt SqlitePreferenceStore::Connect(const std::string& target) {
  Attempt attempt;
  sqlite3* raw = nullptr;
  // open_v2 hands out a connection even when it fails; the handle closes it either way.
  int code = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
  return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(*attempt.connection), {}));
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::InMemoryWith(const std::vector<SavedValue>& values) {
  std::unique_ptr<SqlitePreferenceStore> store = OpenInMemory();
  if (!store->WriteAll(values)) throw std::runtime_error("Cannot fill the in-memory preference store");
  return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const fs::path& path) {
  const std::string name = path.string();
  if (path.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);  // a failure shows as a failed open below
  }
  // An absolute name is never taken as a URI ("file:...") or as ":memory:".
  std::error_code absoluteError;
  const std::string target = fs::absolute(path, absoluteError).string();
  Attempt attempt = Connect(target);
  if (attempt.readOnly) {
    std::string readError;
    std::optional<std::vector<SavedValue>> values = ReadAll(attempt.readOnly.get(), readError);
    attempt.readOnly.reset();  // its lock goes before the file may be moved
    if (!values) {
      attempt.code = SQLITE_CORRUPT;
      attempt.error = readError;
    } else if (!HasNewerWriteFormat(path)) {
      engine::Log::Warning(
          "Preference store {0} cannot be written ({1}); keeping preferences in memory for this run, starting from "
          "its values",
          name, attempt.error);
      return InMemoryWith(*values);
    } else {
      return TakeOverNewerFormat(path, target, *values);
    }
  }
  if (!attempt.connection && MeansUnreadable(attempt.code)) {
    std::string moveError;
    if (const std::optional<fs::path> aside = MoveAside(path, moveError)) {
      engine::Log::Warning("Preference store {0} is unreadable ({1}); moved it to {2} and starting with defaults", name,
                           attempt.error, aside->string());
      attempt = Connect(target);
    } else {
      engine::Log::Warning(
          "Preference store {0} is unreadable ({1}) and could not be moved aside ({2}); keeping preferences in memory "
          "for this run",
          name, attempt.error, moveError);
      return OpenInMemory();
    }
  }
  if (!attempt.connection) {
    engine::Log::Warning("Preference store {0} cannot be opened ({1}); keeping preferences in memory for this run",
                         name, attempt.error);
    return OpenInMemory();
  }
  return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(*attempt.connection), path));
}

// A file of a later format reads but never takes a write: its values move into a fresh store of this game's
// format, and the file itself is kept aside.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::TakeOverNewerFormat(
    const fs::path& path, const std::string& target, const std::vector<SavedValue>& values) {
  const std::string name = path.string();
  std::string moveError;
  const std::optional<fs::path> aside = MoveAside(path, moveError);
  if (!aside) {
    engine::Log::Warning(
        "Preference store {0} is of a newer file format that this game cannot write, and could not be moved aside "
        "({1}); keeping preferences in memory for this run, starting from its values",
        name, moveError);
    return InMemoryWith(values);
  }
  Attempt attempt = Connect(target);
  if (!attempt.connection) {
    engine::Log::Warning(
        "Preference store {0} is of a newer file format that this game cannot write; moved it to {1}, but a fresh "
        "store cannot be opened ({2}); keeping preferences in memory for this run, starting from its values",
        name, aside->string(), attempt.error);
    return InMemoryWith(values);
  }
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(std::move(*attempt.connection), path));
  if (!store->WriteAll(values)) {
    engine::Log::Warning(
        "Preference store {0} is of a newer file format that this game cannot write; moved it to {1}, but its values "
        "could not be carried over ({2}); keeping preferences in memory for this run, starting from its values",
        name, aside->string(), ErrorText(store->connection_.db.get(), sqlite3_errcode(store->connection_.db.get())));
    return InMemoryWith(values);
  }
  store->Flush();
  engine::Log::Warning(
      "Preference store {0} is of a newer file format that this game cannot write; moved it to {1} and carried its "
      "values over into a fresh store",
      name, aside->string());
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(Connection connection, fs::path path)
    : connection_(std::move(connection)), path_(std::move(path)) {}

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
    engine::Log::Warning("Preference store could not {0} {1} ({2})", action, key,
                         ErrorText(connection_.db.get(), code));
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

void SqlitePreferenceStore::Flush() {
  if (!IsPersistent()) return;
  // The checkpoint syncs the log, copies it into the database file, syncs that and empties the log.
  SqliteStatementUse use(connection_.checkpoint.get());
  const int code = sqlite3_step(use.get());
  if (code != SQLITE_ROW) {
    engine::Log::Warning("Preference store could not flush ({0})", ErrorText(connection_.db.get(), code));
  } else if (sqlite3_column_int(use.get(), 0) != 0) {
    engine::Log::Warning("Preference store could not flush ({0})", "another process kept the checkpoint from ending");
  }
}

}  // namespace platform
