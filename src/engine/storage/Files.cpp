/*
 * File access runs through two owners of a C FILE handle, InputFile and OutputFile, which turn a
 * failed open, read, write or close into a FileError with the path and the errno text. The
 * whole-file functions create one of these for a single call. Existence checks, deletion and
 * folder creation use std::filesystem with an error code, so their failures give false or are
 * dropped instead of thrown. The persistent folder is a process-wide setting with a fallback taken
 * from the environment.
 */
#include "engine/storage/Files.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The error number comes in as an argument, so errno is read before the string building here can
// overwrite it.
std::string Failure(std::string_view what, const std::string& path, int error) {
  std::string message(what);
  message += " ";
  message += path;
  message += ": ";
  message += std::strerror(error);
  return message;
}

// An empty string means no folder was set, which sends PersistentDataPath to the default.
std::string& ConfiguredDataPath() {
  static std::string path;
  return path;
}

std::string DefaultDataPath() {
  // Relative values of XDG_DATA_HOME are to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
    return (fs::path(xdg) / "orbul").string();
  }
  // An empty HOME counts as unset; otherwise the result would be a relative path.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return (fs::path(home) / ".local" / "share" / "orbul").string();
  }
  std::error_code ignored;
  return (fs::temp_directory_path(ignored) / "orbul").string();
}

}  // namespace

namespace files {

std::string Join(std::string_view folder, std::string_view name) {
  return (fs::path(folder) / fs::path(name)).string();
}

bool Exists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::string ReadText(const std::string& path) { return InputFile(path).ReadAll(); }

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  // The conversion from char keeps each bit pattern: a byte 0xFF held as char -1 becomes 255.
  std::string bytes = InputFile(path).ReadAll();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void WriteText(const std::string& path, std::string_view text) {
  OutputFile file(path);
  file.Write(text);
  // Closed explicitly because buffered bytes may fail only when flushed, and the caller has to
  // hear of that.
  file.Close();
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  WriteText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool Delete(const std::string& path) {
  std::error_code error;
  return fs::remove(path, error);
}

std::string PersistentDataPath() {
  const std::string path = ConfiguredDataPath().empty() ? DefaultDataPath() : ConfiguredDataPath();
  std::error_code ignored;  // a folder that cannot be created shows up as failed writes later
  // Runs on every call; a folder that already exists is left as it is.
  fs::create_directories(path, ignored);
  return path;
}

void SetPersistentDataPath(std::string path) { ConfiguredDataPath() = std::move(path); }

}  // namespace files

InputFile::InputFile(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "rb")) {
  // A null handle never reaches Closer, since unique_ptr skips its deleter for null.
  if (!file_) throw FileError(Failure("Could not open", path, errno));
}

std::string InputFile::ReadAll() {
  std::string content;
  char buffer[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file_.get());
    content.append(buffer, got);
    // A short count ends the loop: 70,000 bytes arrive as 65,536 and then 4,464, while a file of
    // exactly 65,536 needs a second read that returns 0.
    if (got < sizeof buffer) break;
  }
  // End of file and a read error both give a short count; only ferror tells them apart.
  if (std::ferror(file_.get())) throw FileError(Failure("Could not read", path_, errno));
  return content;
}

OutputFile::OutputFile(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "wb")) {
  if (!file_) throw FileError(Failure("Could not open", path, errno));
}

void OutputFile::Write(std::string_view bytes) {
  if (!file_) throw FileError("Could not write " + path_ + ": the file is closed");
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
    throw FileError(Failure("Could not write", path_, errno));
  }
}

void OutputFile::Close() {
  if (!file_) return;
  // Ownership is dropped first because fclose ends the stream even when it fails, so the deleter
  // must not close it again. A second Close then returns at once, and a later Write throws.
  std::FILE* file = file_.release();
  if (std::fclose(file) != 0) throw FileError(Failure("Could not write", path_, errno));
}

}  // namespace engine
