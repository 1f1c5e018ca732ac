/*
 * Drives the frame coroutines: Start runs a task to its first wait, the awaiters record each wait
 * through BeginWait, and the two frame stages continue the tasks whose wait is over. Resume runs a
 * task, and Finish destroys its coroutine and drops it from tasks_. Resumed code may start or stop
 * other tasks, so the loops walk a copy of tasks_, whose shared pointers also keep the states
 * alive.
 */
#include "engine/core/TaskScheduler.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"

namespace engine {

namespace detail {
// Stamps the wait with its frame and stage so the scheduler can tell old waits from new ones.
// WaitForSeconds(0.5) begun at game time 2.0 gets resumeAt 2.5.
void BeginWait(TaskState* state, WaitKind kind, double seconds, std::function<bool()> condition) {
  state->wait = kind;
  state->waitFrame = state->scheduler->Frame();
  state->endOfFrameStage = state->scheduler->InEndOfFrameStage();
  state->resumeAt = state->scheduler->Now() + seconds;
  state->condition = std::move(condition);
}
}  // namespace detail

namespace {
void ReportTaskError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error("{0}", e.what());
  } catch (...) {
    Log::Error("Unknown error in a frame task");
  }
}
}  // namespace

TaskScheduler::~TaskScheduler() { StopAll(); }

TaskHandle TaskScheduler::Start(Task task, const void* owner, std::weak_ptr<char> ownerLife) {
  auto handle = task.Release();
  if (!handle) return {};
  auto state = std::make_shared<TaskState>();
  state->scheduler = this;
  state->root = handle;
  state->resumePoint = handle;
  state->owner = owner;
  state->ownerLife = std::move(ownerLife);
  handle.promise().state = state.get();
  // Listed before the first run, so that a task which stops its owner's tasks while starting is
  // found.
  tasks_.push_back(state);
  TaskHandle result(state);
  Resume(state);
  return result;
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& state) {
  state->wait = WaitKind::None;
  state->condition = nullptr;
  state->running = true;
  // Resumes the innermost task, then each awaiting task a finished one handed over to, one after another.
  for (coro::coroutine_handle<> next = state->resumePoint; next; next = std::exchange(state->handOver, nullptr)) {
    next.resume();
  }
  state->running = false;
  // An error in an awaited task is rethrown into its awaiter, so an uncaught one ends up in the
  // root's promise. It must be copied out before Finish destroys that promise.
  auto root = Task::Handle::from_address(state->root.address());
  if (root.promise().error) {
    state->error = root.promise().error;
    state->done = true;
  }
  if (state->done || state->stopRequested) Finish(state);
}

void TaskScheduler::Finish(const std::shared_ptr<TaskState>& state) {
  if (state->running) {  // a task stopping itself ends at its next wait
    state->stopRequested = true;
    return;
  }
  // Destroying the root also destroys the tasks it is awaiting, since their Task objects live in
  // its coroutine frame. Clearing the handle makes a second Finish harmless.
  if (state->root) {
    state->root.destroy();
    state->root = nullptr;
  }
  state->done = true;
  if (state->error) {
    auto error = std::exchange(state->error, nullptr);
    ReportTaskError(error);
  }
  auto it = std::find(tasks_.begin(), tasks_.end(), state);
  if (it != tasks_.end()) tasks_.erase(it);
}

void TaskScheduler::Stop(const TaskHandle& handle) {
  if (auto state = handle.Lock()) Finish(state);
}

void TaskScheduler::StopAllOf(const void* owner) {
  auto snapshot = tasks_;
  for (auto& state : snapshot) {
    if (state->owner == owner) Finish(state);
  }
}

void TaskScheduler::StopAll() {
  auto snapshot = tasks_;
  for (auto& state : snapshot) Finish(state);
}

void TaskScheduler::Sweep() {
  auto snapshot = tasks_;
  for (auto& state : snapshot) {
    // A task started with an empty ownerLife counts as expired too, and ends here.
    if (state->ownerLife.expired()) Finish(state);
  }
}

void TaskScheduler::ResumeFrameWaits() {
  Sweep();
  const long frame = Frame();
  const double now = Now();
  auto snapshot = tasks_;
  for (auto& state : snapshot) {
    // Checked again because a task resumed earlier in this loop may have ended this one or its
    // owner.
    if (state->done || state->root == nullptr || state->ownerLife.expired()) continue;
    if (state->waitFrame >= frame) continue;  // never resume in the frame the wait began
    bool ready = false;
    switch (state->wait) {
      case WaitKind::Seconds:
        // The small tolerance absorbs rounding in summed frame deltas: with resumeAt 2.5, a time
        // of 2.4999995 is ready.
        ready = now + 1e-6 >= state->resumeAt;
        break;
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::While:
        ready = !state->condition();
        break;
      case WaitKind::EndOfFrame:
      case WaitKind::None:
        break;
    }
    if (ready) Resume(state);
  }
}

void TaskScheduler::ResumeEndOfFrameWaits() {
  // Raised while tasks run so that BeginWait can mark their new waits. An EndOfFrame wait begun
  // earlier in frame 7 resumes at the end of frame 7; one begun in this stage resumes in frame 8.
  inEndOfFrame_ = true;
  const long frame = Frame();
  auto snapshot = tasks_;
  for (auto& state : snapshot) {
    if (state->done || state->root == nullptr || state->ownerLife.expired()) continue;
    if (state->wait != WaitKind::EndOfFrame) continue;
    // A wait begun during this end-of-frame stage waits for the next frame's end.
    if (state->waitFrame == frame && state->endOfFrameStage) continue;
    Resume(state);
  }
  inEndOfFrame_ = false;
}

}  // namespace engine
