#include "game/data/HelperSteps.hpp"

#include <typeinfo>

#include "engine/core/Log.hpp"
#include "engine/core/TypeNameText.hpp"
#include "engine/storage/Files.hpp"
#include "game/data/PackedJsonList.hpp"

namespace Marrowen::detail {

std::optional<std::string_view> FindResource(const engine::Resources& resources, const std::string& loadPath,
                                             ValueToLoad& output) {
  auto bytes = resources.Load(loadPath);
  if (!bytes) {
    output.Reset();
    engine::Log::Error("Can't find the {0} in the resource folder.", loadPath);
  }
  return bytes;
}

bool LoadJsonResource(const engine::Resources& resources, const std::string& loadPath, ValueToLoad& output,
                      std::string_view holderMember) {
  // A list built in packed (the web page's) is read from its numbers when it is read as a collection: the
  // patterns its text holds, without writing the text and parsing it. Only in place of a text that is there.
  if (holderMember == packed_json_list::kListMember && resources.Has(loadPath)) {
    if (const auto packed = resources.Load(loadPath + std::string(packed_json_list::kResourceSuffix))) {
      try {
        if (output.FromPackedList(*packed)) return true;
      } catch (const std::exception&) {
        output.Reset();  // as an unreadable text does
        return false;
      }
    }
  }
  const auto text = FindResource(resources, loadPath, output);
  if (!text) return false;
  try {
    output.FromJsonText(*text, holderMember);
  } catch (const std::exception&) {
    output.Reset();  // an unreadable resource fails without a log line
    return false;
  }
  return true;
}

bool LoadJsonFile(const std::string& loadPath, const std::string& saveName, ValueToLoad& output,
                  std::string_view holderMember) {
  const std::string path = engine::files::Join(loadPath, saveName);
  if (!engine::files::Exists(path)) {
    output.Reset();
    engine::Log::Warning("Load error, coundn't find {0} in {1}", saveName, path);
    return false;
  }
  try {
    // The read sits inside the try as well, so a std::exception from reading ends the same way as
    // one from parsing.
    output.FromJsonText(engine::files::ReadText(path), holderMember);
  } catch (const std::exception& error) {
    output.Reset();
    engine::Log::Info("Error when try to load {0} from {1}: {2}.", output.Text(), path, error.what());
    return false;
  }
  engine::Log::Info("All datas have been loaded from. {0}", path);
  return true;
}

std::string DescribeFailure(const std::exception& failure) {
  const char* mangled = typeid(failure).name();
  const std::string kind = engine::ReadableClassName(mangled).value_or(mangled);
  return kind + ": " + failure.what();
}

}  // namespace Marrowen::detail
