/*
 * Lets a component switch itself on and off, run frame tasks and call its own operations by name
 * after a delay. Enabling and disabling go through the Scene, while tasks go to the engine's
 * scheduler with the component as owner. Invoke builds on StartTask: it wraps the registered
 * callable in a coroutine and keeps the handle in invokes_, which CancelInvoke and IsInvoking
 * read.
 */
#include "engine/scene/Component.hpp"

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

Engine& Component::GetEngine() const {
  if (node_ && node_->GetScene()) return node_->GetScene()->GetEngine();
  return Engine::Current();
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Scene* scene = node_ ? node_->GetScene() : nullptr;
  // While the scene is building only the flag changes; the Awaken that follows the build reads it.
  if (!scene || scene->IsBuilding() || !IsAlive()) return;
  if (enabled) {
    scene->EnableComponent(*this);
  } else {
    scene->DisableComponent(*this);
  }
}

bool Component::IsActiveAndEnabled() const {
  return IsAlive() && enabled_ && enabledActive_ && node_ && node_->ActiveInHierarchy();
}

TaskHandle Component::StartTask(Task task) {
  if (!IsAlive() || !node_ || !node_->ActiveInHierarchy()) {
    // Like any call on an inactive owner: the task does not run.
    return {};
  }
  return GetEngine().Tasks().Start(std::move(task), this, WatchLife());
}

void Component::StopTask(const TaskHandle& handle) { GetEngine().Tasks().Stop(handle); }

void Component::StopAllTasks() { GetEngine().Tasks().StopAllOf(this); }

void Component::RegisterInvokable(const std::string& name, std::function<void()> call) {
  invokables_[name] = std::move(call);
}

namespace {
// The callable is taken by value so that it lives in the coroutine frame; a reference into
// invokables_ would see a later re-registration.
Task InvokeAfter(float delay, std::function<void()> call) {
  co_await WaitForSeconds(delay);
  call();
}
}  // namespace

void Component::Invoke(const std::string& name, float delaySeconds) {
  auto it = invokables_.find(name);
  if (it == invokables_.end()) {
    Log::Error("Trying to Invoke method: {0} couldn't be called.", name);
    return;
  }
  auto& pending = invokes_[name];
  // Finished calls are dropped here so the list does not keep growing. Running ones stay: two
  // Invokes of one name give two calls, and CancelInvoke stops both.
  std::erase_if(pending, [](const TaskHandle& handle) { return !handle.Running(); });
  pending.push_back(StartTask(InvokeAfter(delaySeconds, it->second)));
}

void Component::CancelInvoke(const std::string& name) {
  auto it = invokes_.find(name);
  if (it == invokes_.end()) return;
  for (const TaskHandle& handle : it->second) StopTask(handle);
  invokes_.erase(it);
}

bool Component::IsInvoking(const std::string& name) const {
  auto it = invokes_.find(name);
  if (it == invokes_.end()) return false;
  for (const TaskHandle& handle : it->second) {
    if (handle.Running()) return true;
  }
  return false;
}

}  // namespace engine
