#pragma once
// The offscreen pictures a platform's renderer makes for the game (DeviceServices): the UI under a node
// drawn alone (a share card), and a camera's view read back asynchronously (the clip's frames). A platform
// makes one beside its render device; it installs both services and removes them when it goes.
#include <functional>

#include "engine/render/RenderDevice.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/SceneRenderer.hpp"

namespace engine {

class Engine;

class OffscreenCaptures {
 public:
  // `device` answers the current render device, or null while there is none (a lost web context).
  OffscreenCaptures(Engine& engine, std::function<RenderDevice*()> device);
  ~OffscreenCaptures();
  OffscreenCaptures(const OffscreenCaptures&) = delete;
  OffscreenCaptures& operator=(const OffscreenCaptures&) = delete;

 private:
  Engine& engine_;
  std::function<RenderDevice*()> device_;
  SceneRenderer cardRenderer_;  // each its own: the on-screen renderer keeps its label layouts
  SceneRenderer clipRenderer_;
  RenderFrame frame_;
  RenderFrame namedFrame_;  // a read that names its camera alone (RenderFrame::copyFromWindowOnly)
};

}  // namespace engine
