/*
 * Installs a log sink that prefixes each message with its level and passes it to a JavaScript
 * function writing to the console.
 */
#include "platform/web/ConsoleLog.hpp"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/Log.hpp"

namespace platform::web {

namespace {

// clang-format off
EM_JS(void, orbul_console_line, (int error, const char* line), {
  var text = UTF8ToString(line);
  if (error) {
    console.error(text);
  } else {
    console.debug(text);
  }
});
// clang-format on

}  // namespace

void LogToBrowserConsole() {
  engine::Log::SetSink([](engine::LogLevel level, const std::string& text) {
    const std::string line = std::string("[") + engine::LogLevelName(level) + "] " + text;
    // The JavaScript copies the text during this call, so the local string may end right after.
    orbul_console_line(level == engine::LogLevel::Error ? 1 : 0, line.c_str());
  });
}

}  // namespace platform::web
