#pragma once
// The game's store seen from outside, through a connection of the test's own.
#include <sqlite3.h>

#include <map>
#include <string>

#include "support/TempFolder.hpp"

namespace Marrowen::e2e {

using test_support::TempFolder;

inline std::string StorePath(const TempFolder& folder) { return (folder / "prefs.sqlite3").string(); }

// The progress values in the store; empty when there are none yet (or the file is not there yet).
inline std::map<std::string, long long> ReadProgress(const std::string& path, int flags) {
  std::map<std::string, long long> values;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 200);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM preferences WHERE key IN ('HIGHSCORE', 'ORBUL_COINS')", -1,
                           &select, nullptr) == SQLITE_OK) {
      while (sqlite3_step(select) == SQLITE_ROW) {
        values[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] = sqlite3_column_int64(select, 1);
      }
    }
    sqlite3_finalize(select);
  }
  sqlite3_close_v2(db);
  return values;
}

inline std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
      answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    sqlite3_finalize(check);
  }
  sqlite3_close_v2(db);
  return answer;
}

}  // namespace Marrowen::e2e
