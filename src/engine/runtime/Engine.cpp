/*
 * Builds the services of one engine, publishes it as the current one and runs its frames. Systems
 * join a frame through hooks that RunStage calls by stage, while Tick fixes the order of the
 * stages and of the scene, task and load steps between them. Input and physics join this way too,
 * and systemHooks_ keeps their tokens because hooks_ holds only weak references.
 */
#include "engine/runtime/Engine.hpp"

#include <stdexcept>

#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/runtime/DeviceServices.hpp"

namespace engine {

namespace {
Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}
}  // namespace

Engine::Engine()
    : resources_(&PackedResources()),
      prefs_(std::make_unique<MemoryPreferenceStore>()),
      device_(std::make_unique<DeviceServices>()),
      physics_(std::make_unique<PhysicsWorld>()),
      input_(std::make_unique<Input>(*this)),
      scene_(std::make_unique<Scene>(*this)) {
  CurrentEngine() = this;
  systemHooks_.push_back(AddStageHook(FrameStage::Input, [this] { input_->RunInputStage(); }));
  systemHooks_.push_back(AddStageHook(FrameStage::Contacts, [this] { physics_->Step(); }));
}

Engine::~Engine() {
  // Runs before any member is destroyed, so code reached from here still finds the engine's
  // services.
  scene_->Clear();
  tasks_.StopAll();
  if (CurrentEngine() == this) CurrentEngine() = nullptr;
}

Engine& Engine::Current() {
  if (!CurrentEngine()) throw std::logic_error("No engine is running");
  return *CurrentEngine();
}

bool Engine::HasCurrent() { return CurrentEngine() != nullptr; }

void Engine::SetPrefs(std::unique_ptr<PreferenceStore> prefs) {
  prefs_ = prefs ? std::move(prefs) : std::make_unique<MemoryPreferenceStore>();
}

std::shared_ptr<void> Engine::AddStageHook(FrameStage stage, StageHook hook) {
  auto entry = std::make_shared<Hook>(Hook{stage, std::move(hook)});
  hooks_.push_back(entry);
  return entry;
}

void Engine::RunStage(FrameStage stage) {
  // A running hook may add another, which can reallocate hooks_; looping over a copy stays valid,
  // and the newcomer is first called in a later RunStage.
  auto hooks = hooks_;
  for (auto& weak : hooks) {
    if (auto hook = weak.lock(); hook && hook->stage == stage) hook->call();
  }
  std::erase_if(hooks_, [](const std::weak_ptr<Hook>& h) { return h.expired(); });
}

void Engine::Tick(double realDeltaSeconds) {
  inFrame_ = true;
  scenes_.SetInFrame(true);
  time_.BeginFrame(realDeltaSeconds);
  RunStage(FrameStage::Input);
  scene_->RunStarts();
  scene_->RunUpdates();
  tasks_.ResumeFrameWaits();
  RunStage(FrameStage::Contacts);
  RunStage(FrameStage::Render);
  tasks_.ResumeEndOfFrameWaits();
  scene_->RunEndOfFrameDestroys();
  scenes_.SetInFrame(false);
  scenes_.PerformPendingLoad();
  // Follows the load, so nodes the load destroyed are freed in this same tick.
  scene_->FreeDestroyed();
  inFrame_ = false;
}

}  // namespace engine
