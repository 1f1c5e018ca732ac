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

// "kind: message" of a failure, the kind being the failure's type name.
std::string DescribeFailure(const std::exception& failure);

}  // namespace Marrowen::detail
