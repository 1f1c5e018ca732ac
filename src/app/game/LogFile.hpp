#pragma once
// The game's log file in the data folder: lines appended, never through a link; at 1 MB the file becomes
// "<name>.1" (replacing the one before) and a new one starts, so two files at most are kept.
#include <cstddef>
#include <filesystem>
#include <string>

namespace Marrowen {

class LogFile {
 public:
  // The log file's name inside the data folder.
  static constexpr const char* FileName = "orbul.log";
  static constexpr std::size_t DefaultLimit = 1024 * 1024;

  explicit LogFile(std::filesystem::path path, std::size_t limit = DefaultLimit);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Appends the line and a line break; false when it could not be written.
  bool Write(const std::string& line);

 private:
  bool OpenFile();

  std::filesystem::path path_;
  std::size_t limit_;
  std::size_t size_ = 0;
  int fd_ = -1;
};

}  // namespace Marrowen
