/*
 * Deletes one file from a folder after checking its name, and reports the outcome both as a bool
 * and as a log line.
 */
#include "game/data/FileDeleter.hpp"

#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"

namespace Marrowen {

namespace {

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 keeps the NUL in the set; without it the string would end after the
  // backslash.
  if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
  const std::filesystem::path path(name);
  return !path.has_root_name() && !path.has_root_directory();
}

}  // namespace

bool FileDeleter::DeleteSaveFile(const std::string& fileName) {
  return DeleteSaveFile(engine::files::PersistentDataPath(), fileName);
}

bool FileDeleter::DeleteSaveFile(const std::string& filePath, const std::string& fileName) {
  const std::string path = engine::files::Join(filePath, fileName);
  // The name check comes first, so a refused name never reaches the file system calls. All three
  // failures share the log line below.
  if (IsPlainFileName(fileName) && engine::files::Exists(path) && engine::files::Delete(path)) {
    engine::Log::Info("Deleted {0} successfully in {1}.", fileName, path);
    return true;
  }
  engine::Log::Info("Error when try to delete {0} in {1}.", fileName, path);
  return false;
}

}  // namespace Marrowen
