/*
 * Stores a value inside a one-member JSON object and reads it back from there. Save builds that
 * wrapper itself, while both loads pass the member name on to the shared steps.
 */
#include "game/data/JsonCollectionHelper.hpp"

#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"
#include "game/data/HelperSteps.hpp"

namespace Marrowen {

namespace {
// Saving and loading share this constant; the DataHolder stored form in the header spells the same
// name itself, so the two must change together.
constexpr std::string_view kHolderMember = "datas";
}  // namespace

bool JsonCollectionHelper::Save(const std::string& savePath, const std::string& saveName,
                                const detail::ValueToStore& value) {
  const std::string path = engine::files::Join(savePath, saveName);
  try {
    nlohmann::json holder = nlohmann::json::object();
    holder[std::string(kHolderMember)] = value.ToJson();
    // The text is complete before WriteText is called, so a failed conversion never reaches the
    // file.
    engine::files::WriteText(path, holder.dump());
  } catch (const std::exception& error) {
    engine::Log::Error("Error when try to save {0} into {1}: {2}.", value.Text(), path, error.what());
    return false;
  }
  engine::Log::Info("All datas have been saved into {0}", path);
  return true;
}

bool JsonCollectionHelper::ResourcesLoad(const std::string& loadPath, detail::ValueToLoad& output) {
  return detail::LoadJsonResource(ResourceStore(), loadPath, output, kHolderMember);
}

bool JsonCollectionHelper::Load(const std::string& loadPath, const std::string& saveName, detail::ValueToLoad& output) {
  return detail::LoadJsonFile(loadPath, saveName, output, kHolderMember);
}

void JsonCollectionHelper::ReportNotStorable(const std::string&) {
  engine::Log::Error("Error: object should be marked as serializable first.");
}

}  // namespace Marrowen
