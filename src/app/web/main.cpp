// The game in a browser page: the web platform around the engine, the game set up as on the desktop, the
// page's URL parameters as the game's options (?seed=N, ?autoplay=solve|random, ?open-panel=NAME,
// ?debug-ads; the page's own ?resolution and ?clock), and the loop on the browser's animation frames.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PageOptions.hpp"
#include "StateHook.hpp"
#include "app/shared/GameSetup.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/texts/Language.hpp"
#include "platform/web/ConsoleLog.hpp"
#include "platform/web/WebPlatform.hpp"
#include "platform/web/WebPreferenceStore.hpp"

namespace {

using namespace Marrowen;

// clang-format off
// The URL's parameters as lines, each name followed by its value: ?seed=7&autoplay=solve →
// seed, 7, autoplay, solve. A line break inside a name or value reads as a space.
EM_JS(char*, orbul_page_parameters, (void), {
  var lines = [];
  var flat = function(text) { return text.split(String.fromCharCode(10)).join(" "); };
  new URLSearchParams(window.location.search).forEach(function(value, name) {
    lines.push(flat(name), flat(value));
  });
  var text = lines.join(String.fromCharCode(10));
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
// Asks the browser to keep the page's storage (the progress) even when space runs short or the page is not
// visited for days; browsers that ask the player do so after the first game, when it means something.
EM_JS(void, orbul_ask_persistent_storage, (void), {
  if (!navigator.storage || typeof navigator.storage.persist !== "function") return;
  navigator.storage.persisted()
    .then(function(kept) { return kept || navigator.storage.persist(); })
    .catch(function() {});
});
// clang-format on

std::string TakeText(char* bytes) {
  std::string text = bytes ? bytes : "";
  std::free(bytes);
  return text;
}

GameOptions PageOptions(PageSettings& page) {
  std::vector<PageParameter> parameters;
  const std::string lines = TakeText(orbul_page_parameters());
  // Line by line, a name then its value; a last name without a line of its own has an empty value.
  std::size_t at = 0;
  const auto nextLine = [&] {
    const std::size_t end = std::min(lines.find('\n', at), lines.size());
    std::string line = lines.substr(at, end - at);
    at = end + 1;
    return line;
  };
  while (at < lines.size()) {
    PageParameter p;
    p.name = nextLine();
    if (at <= lines.size()) p.value = nextLine();
    parameters.push_back(p);
  }
  GameOptions options;
  for (const std::string& problem : ReadPageOptions(parameters, options, page)) {
    std::fprintf(stderr, "orbul: %s\n", problem.c_str());
  }
  options.dataDir = "/orbul";
  return options;
}

// Everything of the page's run. It lives as long as the page: the browser ends the program with it.
struct WebGame {
  engine::Engine engine;
  std::unique_ptr<platform::web::WebPlatform> platform;
  std::unique_ptr<GameSetup> game;
  std::unique_ptr<StateHook> hook;
  engine::Subscription languageChanged;
  bool announced = false;
  bool askedToKeepStorage = false;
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
  if (!web.askedToKeepStorage && web.game->Report().GamesEnded() > 0) {
    web.askedToKeepStorage = true;
    orbul_ask_persistent_storage();
  }
}

}  // namespace

int main() {
  platform::web::LogToBrowserConsole();
  PageSettings page;
  const GameOptions options = PageOptions(page);
  auto* web = new WebGame();  // owned by the page from here on (see WebGame)
  try {
    std::string error;
    platform::web::WebOptions platformOptions;
    platformOptions.adaptiveResolution = !page.fullResolution;
    platformOptions.fixedStep = page.frameClock;
    web->platform = platform::web::WebPlatform::Open(web->engine, platformOptions, error);
    if (!web->platform) {
      orbul_page_ready(error.c_str());
      return 1;
    }
    GameDevice device;
    device.prefs = platform::web::WebPreferenceStore::Open();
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
