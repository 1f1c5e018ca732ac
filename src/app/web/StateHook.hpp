#pragma once
// The page's window.orbulState(): what the game shows now, as a plain object for browser tests and demos
// (see docs/web.md). Nothing runs per frame: the state is read only when the page asks.
#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace platform::web {
class WebPlatform;
}  // namespace platform::web

namespace Marrowen {

class GameSetup;

class StateHook {
 public:
  // Installs window.orbulState on the page; the three must outlive the hook.
  StateHook(engine::Engine& engine, const platform::web::WebPlatform& platform, const GameSetup& game);
  ~StateHook();
  StateHook(const StateHook&) = delete;
  StateHook& operator=(const StateHook&) = delete;

  // The state as JSON, positions in drawing-buffer pixels (the page turns them into CSS pixels).
  const std::string& Read();

 private:
  engine::Engine& engine_;
  const platform::web::WebPlatform& platform_;
  const GameSetup& game_;
  std::string text_;
};

}  // namespace Marrowen
