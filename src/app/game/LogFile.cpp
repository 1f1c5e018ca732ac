/*
 * Appends log lines through a descriptor that is opened on the first write and then kept. A
 * running byte count tells Write when to move the file aside and open a fresh one before the next
 * line goes out.
 */
#include "LogFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace Marrowen {

LogFile::LogFile(std::filesystem::path path, std::size_t limit) : path_(std::move(path)), limit_(limit) {}

LogFile::~LogFile() {
  if (fd_ >= 0) close(fd_);
}

bool LogFile::OpenFile() {
  fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) return false;
  struct stat info {};
  if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd_);
    fd_ = -1;
    return false;
  }
  // Bytes left by an earlier run count towards the limit too.
  size_ = static_cast<std::size_t>(info.st_size);
  return true;
}

bool LogFile::Write(const std::string& line) {
  if (fd_ < 0 && !OpenFile()) return false;
  const std::string text = line + "\n";
  // With a limit of 100 and 90 bytes in the file, a text of 10 stays and one of 11 rotates. An
  // empty file takes even an overlong line, since rotating would gain no room.
  if (size_ > 0 && size_ + text.size() > limit_) {
    close(fd_);
    fd_ = -1;
    std::filesystem::path older = path_;
    older += ".1";
    // rename never follows a link at either name: a link there is replaced, not written through.
    if (std::rename(path_.c_str(), older.c_str()) != 0 || !OpenFile()) return false;
  }
  // write may take only part of the text, so the loop goes on from the first byte not yet written.
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t written = ::write(fd_, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  size_ += text.size();
  return true;
}

}  // namespace Marrowen
