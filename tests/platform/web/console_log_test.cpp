// The log on the web, played into a stand-in console (under node there is no page): errors at console.error,
// info and warnings at console.debug, which a player's console hides unless asked, and nothing at the levels
// the console shows by default (log, info, warn).
#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.hpp"
#include "platform/web/ConsoleLog.hpp"

namespace platform::web {
namespace {

// clang-format off
// Every console call from now on is kept as "<method> <text>", one line each; the console's own methods are
// kept aside for RestoreConsole.
EM_JS(void, record_console, (void), {
  globalThis.orbulSeen = [];
  globalThis.orbulKept = {};
  ["debug", "log", "info", "warn", "error"].forEach(function(method) {
    globalThis.orbulKept[method] = console[method];
    console[method] = function(text) { globalThis.orbulSeen.push(method + " " + text); };
  });
});

EM_JS(void, restore_console, (void), {
  Object.keys(globalThis.orbulKept).forEach(function(method) { console[method] = globalThis.orbulKept[method]; });
});

EM_JS(char*, console_seen, (void), {
  var text = globalThis.orbulSeen.join("\n");
  var size = lengthBytesUTF8(text) + 1;
  var bytes = _malloc(size);
  stringToUTF8(text, bytes, size);
  return bytes;
});
// clang-format on

std::string Seen() {
  char* bytes = console_seen();
  std::string text(bytes);
  std::free(bytes);
  return text;
}

TEST(ConsoleLog, ErrorsAreConsoleErrorsAndEverythingElseIsDebug) {
  const engine::Log::Sink previous = engine::Log::SetSink({});
  LogToBrowserConsole();
  record_console();
  engine::Log::Info("the context is back");
  engine::Log::Warning("{0}", 3);
  engine::Log::PlayerWarning("progress lasts only while the page is open");
  engine::Log::Error("a frame failed");
  const std::string seen = Seen();
  restore_console();
  engine::Log::SetSink(previous);
  EXPECT_EQ(
      "debug [info] the context is back\n"
      "debug [warning] 3\n"
      "debug [warning] progress lasts only while the page is open\n"
      "error [error] a frame failed",
      seen);
}

}  // namespace
}  // namespace platform::web
