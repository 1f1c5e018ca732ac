#include "game/data/JsonHelper.hpp"

#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"
#include "game/data/HelperSteps.hpp"

namespace Marrowen {

bool JsonHelper::Save(const std::string& savePath, const std::string& saveName, const detail::ValueToStore& value) {
  const std::string path = engine::files::Join(savePath, saveName);
  try {
    engine::files::WriteText(path, value.ToJson().dump());
  } catch (const std::exception& error) {
    engine::Log::Info("Error when try to save {0} into {1}: {2}.", value.Text(), path, error.what());
    return false;
  }
  engine::Log::Info("All datas have been saved into {0}", path);
  return true;
}

bool JsonHelper::ResourcesLoad(const std::string& loadPath, detail::ValueToLoad& output) {
  const auto text = detail::FindResource(ResourceStore(), loadPath, output);
  if (!text) return false;
  try {
    output.FromJsonText(*text, {});
  } catch (const std::exception&) {
    output.Reset();  // an unreadable resource fails without a log line
    return false;
  }
  return true;
}

bool JsonHelper::Load(const std::string& loadPath, const std::string& saveName, detail::ValueToLoad& output) {
  const std::string path = engine::files::Join(loadPath, saveName);
  if (!engine::files::Exists(path)) {
    output.Reset();
    engine::Log::Warning("Load error, coundn't find {0} in {1}", saveName, path);
    return false;
  }
  try {
    output.FromJsonText(engine::files::ReadText(path), {});
  } catch (const std::exception& error) {
    output.Reset();
    engine::Log::Info("Error when try to load {0} from {1}: {2}.", output.Text(), path, error.what());
    return false;
  }
  engine::Log::Info("All datas have been loaded from. {0}", path);
  return true;
}

void JsonHelper::ReportNotStorable(const std::string&) {
  engine::Log::Error("Error: object should be marked as serializable first.");
}

}  // namespace Marrowen
