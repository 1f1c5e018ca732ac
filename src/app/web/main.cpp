// The game in a browser page: the web platform around the engine, the game set up as on the desktop, the
// page's URL parameters as the game's options (?seed=N, ?autoplay=solve|random, ?open-panel=NAME,
// ?debug-ads), and the loop on the browser's animation frames.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StateHook.hpp"
#include "app/shared/GameOptions.hpp"
#include "app/shared/GameSetup.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/texts/Language.hpp"
#include "platform/web/WebPlatform.hpp"
#include "platform/web/WebPreferenceStore.hpp"

namespace {

using namespace Marrowen;

// clang-format off
// The URL's parameters that mirror options of the game, as command-line words, one a line:
// ?seed=7&autoplay=solve → --seed 7 --autoplay solve. Others are left alone.
EM_JS(char*, orbul_page_arguments, (void), {
  var words = [];
  var withValue = ["seed", "autoplay", "open-panel"];
  var flags = ["debug-ads"];
  new URLSearchParams(window.location.search).forEach(function(value, name) {
    if (withValue.indexOf(name) >= 0) {
      words.push("--" + name, value.split(String.fromCharCode(10)).join(" "));
    } else if (flags.indexOf(name) >= 0 && value !== "0" && value !== "false") {
      words.push("--" + name);
    }
  });
  var text = words.join(String.fromCharCode(10));
  var size = lengthBytesUTF8(text) + 1;
  var bytes = _malloc(size);
  stringToUTF8(text, bytes, size);
  return bytes;
});

EM_JS(char*, orbul_browser_language, (void), {
  var text = (navigator.languages && navigator.languages[0]) || navigator.language || "";
  var size = lengthBytesUTF8(text) + 1;
  var bytes = _malloc(size);
  stringToUTF8(text, bytes, size);
  return bytes;
});

// The game stopped on an error: the page logs it and shows its failure overlay (with a Reload button).
EM_JS(void, orbul_page_failed, (const char* reason), {
  var text = UTF8ToString(reason);
  if (typeof window.orbulPageFailed === "function") {
    window.orbulPageFailed(text);
  } else {
    console.error("orbul: " + text);
  }
});

// The player's language, for what the page itself shows (its failure overlay).
EM_JS(void, orbul_page_language, (const char* code), {
  document.documentElement.lang = UTF8ToString(code);
});

// The page's loading state gives way to the game (or to the reason it cannot run).
EM_JS(void, orbul_page_ready, (const char* failure), {
  if (typeof window.orbulPageReady === "function") window.orbulPageReady(failure ? UTF8ToString(failure) : null);
});
// clang-format on

std::string TakeText(char* bytes) {
  std::string text = bytes ? bytes : "";
  std::free(bytes);
  return text;
}

GameOptions PageOptions() {
  std::vector<std::string> words{"orbul"};
  std::istringstream lines(TakeText(orbul_page_arguments()));
  for (std::string word; std::getline(lines, word);) words.push_back(word);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  GameOptions options;
  if (ParseGameOptions(static_cast<int>(argv.size()), argv.data(), options)) {
    std::fprintf(stderr, "orbul: the page's parameters were not understood; playing with the defaults\n");
    options = GameOptions{};
  }
  options.dataDir = "/orbul";
  return options;
}

// Everything of the page's run. It lives as long as the page: the browser ends the program with it.
struct WebGame {
  engine::Engine engine;
  std::unique_ptr<engine::WebPlatform> platform;
  std::unique_ptr<GameSetup> game;
  std::unique_ptr<StateHook> hook;
  engine::Subscription languageChanged;
  bool announced = false;
};

// An error that escapes a frame ends the game's loop; the page says so instead of standing still.
void Fail(const char* reason) {
  emscripten_cancel_main_loop();
  orbul_page_failed(reason);
}

void Frame(void* data) {
  WebGame& web = *static_cast<WebGame*>(data);
  try {
    web.platform->RunFrame(emscripten_get_now());
  } catch (const std::exception& e) {
    Fail(e.what());
    return;
  } catch (...) {
    Fail("an unknown error");
    return;
  }
  if (!web.announced) {
    web.announced = true;
    orbul_page_ready(nullptr);
  }
}

}  // namespace

int main() {
  engine::Log::SetStderrThreshold(engine::LogLevel::Warning);
  const GameOptions options = PageOptions();
  auto* web = new WebGame();  // owned by the page from here on (see WebGame)
  try {
    std::string error;
    web->platform = engine::WebPlatform::Open(web->engine, {}, error);
    if (!web->platform) {
      orbul_page_ready(error.c_str());
      return 1;
    }
    GameDevice device;
    device.prefs = engine::WebPreferenceStore::Open();
    device.locale = TakeText(orbul_browser_language());
    device.dataDir = options.dataDir;
    web->game = std::make_unique<GameSetup>(web->engine, options, std::move(device));
    web->hook = std::make_unique<StateHook>(web->engine, *web->platform, *web->game);
    orbul_page_language(GameLanguage::Code(GameLanguage::Current()));
    web->languageChanged =
        GameLanguage::Changed.Subscribe([](Language language) { orbul_page_language(GameLanguage::Code(language)); });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orbul: %s\n", e.what());
    orbul_page_ready(e.what());
    return 1;
  }
  emscripten_set_main_loop_arg(Frame, web, 0, 0);
  return 0;
}
