#pragma once
// Deletes stored files by name. Only a plain file name inside the given folder is accepted: a name that is
// absolute, holds a path separator, or is "." or "..", is refused like a missing file.
#include <string>

namespace Marrowen {

class FileDeleter {
 public:
  // In the application's persistent data folder.
  static bool DeleteSaveFile(const std::string& fileName);
  static bool DeleteSaveFile(const std::string& filePath, const std::string& fileName);
};

}  // namespace Marrowen
