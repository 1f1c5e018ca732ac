/*
 * Saves and loads values in the binary form, from files or from packed resources. The work is
 * split: the value object converts itself, binary_form adds the header on saving, and this class
 * handles paths, logging and failures. The two loading methods reset the output when decoding
 * fails, but Load then rethrows while ResourcesLoad returns false.
 */
#include "game/data/BinaryHelper.hpp"

#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"
#include "game/data/HelperSteps.hpp"

namespace Marrowen {

bool BinaryHelper::Save(const std::string& savePath, const std::string& saveName, const detail::ValueToStore& value) {
  const std::string path = engine::files::Join(savePath, saveName);
  std::vector<std::uint8_t> bytes;
  try {
    // Encoding comes before the file is opened, so a value that cannot be encoded leaves an
    // existing file untouched.
    bytes = binary_form::Encode(value.TypeName(), value.ToJson());
  } catch (const std::exception& error) {
    engine::Log::Error("Error {0} occur when try to save into {1}", error.what(), path);
    return false;
  }
  // The whole content is replaced: a shorter graph over a longer one must not leave a stale tail behind.
  engine::OutputFile file(path);
  try {
    file.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Closing inside the try lets an exception from it count as a failed save, before success is
    // logged.
    file.Close();
  } catch (const std::exception& error) {
    engine::Log::Error("Error {0} occur when try to save into {1}", error.what(), path);
    return false;
  }
  engine::Log::Info("All datas have been saved into {0}", path);
  return true;
}

bool BinaryHelper::ResourcesLoad(const std::string& loadPath, detail::ValueToLoad& output) {
  const auto bytes = detail::FindResource(ResourceStore(), loadPath, output);
  if (!bytes) return false;
  try {
    output.FromBinary(*bytes);
  } catch (const std::exception&) {
    output.Reset();  // an unreadable resource fails without a log line
    return false;
  }
  return true;
}

bool BinaryHelper::Load(const std::string& loadPath, const std::string& saveName, detail::ValueToLoad& output) {
  const std::string path = engine::files::Join(loadPath, saveName);
  if (!engine::files::Exists(path)) {
    // A missing file is an ordinary outcome: the output is reset and false returned, with no
    // exception.
    output.Reset();
    engine::Log::Warning("Load error, coundn't find {0} in {1}", saveName, path);
    return false;
  }
  engine::InputFile file(path);
  try {
    output.FromBinary(file.ReadAll());
  } catch (const std::exception& error) {
    output.Reset();
    engine::Log::Error("Error {0} occur when try to load {1}", detail::DescribeFailure(error), path);
    // Rethrows the original exception, so the caller can still tell its type.
    throw;
  }
  engine::Log::Info("All datas have been loaded from. {0}", path);
  return true;
}

void BinaryHelper::ReportNotStorable(const std::string&) {
  engine::Log::Error("Error: object should be marked as serializable first.");
}

}  // namespace Marrowen
