#pragma once
// Runs a built program to its end with these arguments, in a fresh folder of its own (removed afterwards), and
// keeps what it printed on each stream.
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.hpp"

namespace Marrowen::testing {

struct ToolRun {
  int exitCode = -1;  // -1 when the program did not exit by itself
  std::string out;
  std::string err;
};

// `environment` ("NAME=value" each) replaces the test's own when given.
ToolRun RunTool(const std::string& program, const std::vector<std::string>& arguments,
                const std::vector<std::string>* environment = nullptr);

// A fresh folder of the test's own, into which it writes the files a program reads.
class ScratchFolder : public test_support::TempFolder {
 public:
  // Writes a file of the folder; answers its path.
  std::filesystem::path Write(const std::string& name, const std::string& content) const;
};

}  // namespace Marrowen::testing
