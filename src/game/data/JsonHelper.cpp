/*
 * Stores a value as bare JSON, with no wrapper around it. Both loads pass an empty member name,
 * which JsonMember takes to mean the whole document.
 */
#include "game/data/JsonHelper.hpp"

#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"
#include "game/data/HelperSteps.hpp"

namespace Marrowen {

bool JsonHelper::Save(const std::string& savePath, const std::string& saveName, const detail::ValueToStore& value) {
  const std::string path = engine::files::Join(savePath, saveName);
  try {
    // Conversion and dump finish before WriteText starts, so a value that cannot be converted
    // leaves the file as it was. Any std::exception from these steps ends as a log entry and
    // false.
    engine::files::WriteText(path, value.ToJson().dump());
  } catch (const std::exception& error) {
    engine::Log::Info("Error when try to save {0} into {1}: {2}.", value.Text(), path, error.what());
    return false;
  }
  engine::Log::Info("All datas have been saved into {0}", path);
  return true;
}

bool JsonHelper::ResourcesLoad(const std::string& loadPath, detail::ValueToLoad& output) {
  return detail::LoadJsonResource(ResourceStore(), loadPath, output, {});
}

bool JsonHelper::Load(const std::string& loadPath, const std::string& saveName, detail::ValueToLoad& output) {
  return detail::LoadJsonFile(loadPath, saveName, output, {});
}

void JsonHelper::ReportNotStorable(const std::string&) {
  engine::Log::Error("Error: object should be marked as serializable first.");
}

}  // namespace Marrowen
