#pragma once
// Owning handles of SQLite objects, so that every connection and statement is released on every path.
#include <sqlite3.h>

#include <memory>

namespace platform::sqlite {

struct SqliteDatabaseCloser {
  // close_v2 is safe even if a statement were still alive; the store finalizes them first anyway.
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteStatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

struct SqliteValueFreer {
  void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};

using SqliteDatabase = std::unique_ptr<sqlite3, SqliteDatabaseCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;
// A copy of a column's value that outlives its statement.
using SqliteValue = std::unique_ptr<sqlite3_value, SqliteValueFreer>;

// Resets a prepared statement and clears its bindings when the use ends, so that no statement is
// left holding a read transaction (which would keep a checkpoint from completing).
class SqliteStatementUse {
 public:
  explicit SqliteStatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~SqliteStatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  SqliteStatementUse(const SqliteStatementUse&) = delete;
  SqliteStatementUse& operator=(const SqliteStatementUse&) = delete;

  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

}  // namespace platform::sqlite
