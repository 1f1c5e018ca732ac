#pragma once
// One copy of the game per data folder: an advisory lock on a file in the folder, held for the whole run.
// The system releases it when the process ends in any way, so a copy that was killed never blocks the next.
#include <filesystem>
#include <string>

#include "platform/sqlite/SqlitePreferenceStore.hpp"

namespace Marrowen {

class DataFolderLock {
 public:
  // The lock file's name inside the data folder.
  static constexpr const char* FileName = ".lock";

  // Creates the folder when missing and tries to take its lock, without waiting.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Another process holds the folder.
  bool HeldElsewhere() const { return heldElsewhere_; }
  // Why no lock could be taken when the folder refuses one (no folder, no permission, a file system
  // without locks); empty when the lock is held here or elsewhere.
  const std::string& Problem() const { return problem_; }

  // Whether the lock held here is still the lock file at the folder's path. When the file was removed or
  // replaced, the lock is taken again at the path: Retaken, or HeldElsewhere when another copy holds it
  // now. A folder that refused the lock from the start has nothing to check (Owned).
  platform::sqlite::SqlitePreferenceStore::Ownership Check();

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  bool heldElsewhere_ = false;
  std::string problem_;
};

}  // namespace Marrowen
