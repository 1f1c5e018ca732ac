#pragma once
// Files on the local disk: path join, existence, whole-file reads and writes, deletion, and the
// application's persistent data folder. Every file opened here is closed before the call returns,
// also when it fails. Failures to open, read or write throw FileError with a readable message.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace files {

// Joins a folder and a name with the platform's separator; an absolute name wins (as with "/").
std::string Join(std::string_view folder, std::string_view name);

// True when a regular file (or a link to one) exists at path.
bool Exists(const std::string& path);

std::string ReadText(const std::string& path);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
// Creates the file or replaces its whole content.
void WriteText(const std::string& path, std::string_view text);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Deletes the file at path; false when there was nothing to delete or it could not be removed.
bool Delete(const std::string& path);

// The folder where the application keeps its own files: set explicitly, or by default
// $XDG_DATA_HOME/orbul, else ~/.local/share/orbul. The folder is created when first asked for.
std::string PersistentDataPath();
void SetPersistentDataPath(std::string path);

}  // namespace files

// A file opened for reading; closed when the object goes.
class InputFile {
 public:
  explicit InputFile(const std::string& path);  // throws FileError when it cannot be opened
  std::string ReadAll();                        // throws FileError on a read failure

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::string path_;
  std::unique_ptr<std::FILE, Closer> file_;
};

// A file opened for writing, its content replaced; closed when the object goes.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path);  // throws FileError when it cannot be opened
  void Write(std::string_view bytes);            // throws FileError on a write failure
  // Flushes and closes, reporting a failure the destructor would swallow.
  void Close();

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::string path_;
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace engine
