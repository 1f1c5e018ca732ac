// The smallest headless program of the game's platform: linked with the game's libraries, it opens an SQLite
// database in the folder it is given and reads a small file, then exits. scripts/bench times it from start to
// exit and reads its peak memory.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: reference_headless DATA_DIR FILE\n");
    return 2;
  }
  sqlite3* db = nullptr;
  const std::string path = std::string(argv[1]) + "/reference.sqlite3";
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    std::fprintf(stderr, "reference_headless: %s\n", db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return 1;
  }
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT)", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
  std::ifstream file(argv[2], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::printf("read %zu bytes\n", text.size());
  return file ? 0 : 1;
}
