#pragma once
// Steps that the save/load helpers share.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/Resources.hpp"
#include "game/data/StoredValue.hpp"

namespace Marrowen::detail {

// The named resource; when there is none, logs the missing-resource line and resets the output.
std::optional<std::string_view> FindResource(const engine::Resources& resources, const std::string& loadPath,
                                             ValueToLoad& output);

// The two JSON helpers' loads: the value under `holderMember` of the document (the whole document when empty).
// An unreadable resource fails without a log line; a missing or unreadable file logs the helpers' lines.
bool LoadJsonResource(const engine::Resources& resources, const std::string& loadPath, ValueToLoad& output,
                      std::string_view holderMember);
bool LoadJsonFile(const std::string& loadPath, const std::string& saveName, ValueToLoad& output,
                  std::string_view holderMember);

// "kind: message" of a failure, the kind being the failure's type name.
std::string DescribeFailure(const std::exception& failure);

}  // namespace Marrowen::detail
