#pragma once
// Runs a built program to its end with these arguments, in a fresh folder of its own (removed afterwards), and
// keeps what it printed on each stream.
#include <filesystem>
#include <string>
#include <vector>

namespace Marrowen::testing {

struct ToolRun {
  int exitCode = -1;  // -1 when the program did not exit by itself
  std::string out;
  std::string err;
};

// `environment` ("NAME=value" each) replaces the test's own when given.
ToolRun RunTool(const std::string& program, const std::vector<std::string>& arguments,
                const std::vector<std::string>* environment = nullptr);

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::filesystem::path Write(const std::string& name, const std::string& content) const;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace Marrowen::testing
