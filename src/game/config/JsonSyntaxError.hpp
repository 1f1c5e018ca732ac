#pragma once
// Why a settings text is not JSON, with the place as an editor shows it ("at line 3, column 7: ..."), and
// without the text the parser last read, which may be a value of the file that must not be repeated (an
// account key).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Marrowen {

std::string DescribeJsonError(const nlohmann::json::exception& error, std::string_view text);

}  // namespace Marrowen
