#include "DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Marrowen {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);  // a failure shows as a failed open below
  file_ = folder / FileName;
  const std::filesystem::path& file = file_;
  // Not inherited by the programs the game starts (a link opener), and never through a symbolic link.
  fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) {
    problem_ = "cannot open " + file.string() + ": " + std::strerror(errno);
    return;
  }
  int result = 0;
  do {
    result = flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return;
  if (errno == EWOULDBLOCK) {
    heldElsewhere_ = true;
  } else {
    problem_ = "cannot lock " + file.string() + ": " + std::strerror(errno);
  }
  close(fd_);
  fd_ = -1;
}

namespace {

// Takes the lock of the file at `path` without waiting: its descriptor, -1 when held elsewhere, -2 on failure.
int TakeLock(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return -2;
  int result = 0;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return fd;
  const int why = errno;
  close(fd);
  return why == EWOULDBLOCK ? -1 : -2;
}

}  // namespace

platform::sqlite::SqlitePreferenceStore::Ownership DataFolderLock::Check() {
  using Ownership = platform::sqlite::SqlitePreferenceStore::Ownership;
  if (fd_ < 0) return Ownership::Owned;
  struct stat held {};
  struct stat atPath {};
  if (fstat(fd_, &held) == 0 && lstat(file_.c_str(), &atPath) == 0 && held.st_dev == atPath.st_dev &&
      held.st_ino == atPath.st_ino) {
    return Ownership::Owned;
  }
  const int fd = TakeLock(file_);
  if (fd == -1) return Ownership::HeldElsewhere;
  if (fd < 0) return Ownership::Owned;  // the folder refuses a lock file now: nothing can be checked
  close(fd_);
  fd_ = fd;
  return Ownership::Retaken;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace Marrowen
