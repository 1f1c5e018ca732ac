#pragma once
// Frame tasks: C++20 coroutines resumed by the frame loop after a wait.
//
//   engine::Task Blink() {
//     co_await engine::WaitForSeconds(0.5f);   // game time
//     co_await engine::NextFrame();
//     co_await engine::EndOfFrame();
//     co_await engine::WaitWhile([&] { return busy; });   // no wait when already false
//     co_await OtherTask();                     // runs another task to its end
//   }
//
// A task is started by its owner (a component); starting runs it at once up to its first wait.
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/CoroutineCompat.hpp"

namespace engine {

class TaskScheduler;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, While };

// The scheduler's record of one started task (the root of a chain of awaited tasks).
struct TaskState {
  TaskScheduler* scheduler = nullptr;
  coro::coroutine_handle<> root;
  coro::coroutine_handle<> resumePoint;  // the innermost task, where the wait happened
  WaitKind wait = WaitKind::None;
  double resumeAt = 0;           // game time, for Seconds
  long waitFrame = 0;            // frame in which the wait began
  bool endOfFrameStage = false;  // the wait began during the end-of-frame stage
  std::function<bool()> condition;
  const void* owner = nullptr;
  std::weak_ptr<char> ownerLife;
  bool done = false;
  bool stopRequested = false;
  bool running = false;
  std::exception_ptr error;
  // The awaiting task a finished task hands over to; the scheduler resumes it as soon as the finished one has
  // suspended (a trampoline: the chain never needs the platform's tail calls, and the stack stays flat).
  coro::coroutine_handle<> handOver;
};

class [[nodiscard]] Task {
 public:
  struct promise_type {
    TaskState* state = nullptr;
    coro::coroutine_handle<> continuation;
    bool runningInline = false;
    std::exception_ptr error;

    Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(coro::coroutine_handle<promise_type> self) noexcept {
        auto& promise = self.promise();
        // A task run inline by its awaiter returns there; one that waited hands back to the awaiting task
        // through the scheduler, which resumes it once this one has suspended.
        if (promise.continuation && !promise.runningInline) {
          if (promise.state) promise.state->handOver = promise.continuation;
          return;
        }
        if (!promise.continuation && promise.state) promise.state->done = true;
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle handle) : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Destroy(); }

  // Awaiting a task runs it as part of the awaiting one; its waits become the awaiting task's waits.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  // The awaited task runs at once, inside this call; when it finishes without waiting the awaiting task goes
  // on without suspending, so long runs of awaits that never wait do not grow the stack.
  template <typename Promise>
  bool await_suspend(coro::coroutine_handle<Promise> parent) {
    auto& promise = handle_.promise();
    promise.state = parent.promise().state;
    promise.continuation = parent;
    promise.runningInline = true;
    handle_.resume();
    promise.runningInline = false;
    return !handle_.done();
  }
  void await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_;
};

// Identifies a started task so that it can be stopped; reads as finished once the task is gone.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::weak_ptr<TaskState> state) : state_(std::move(state)) {}
  bool Running() const {
    auto state = state_.lock();
    return state && !state->done && !state->stopRequested;
  }
  std::shared_ptr<TaskState> Lock() const { return state_.lock(); }

 private:
  std::weak_ptr<TaskState> state_;
};

// --- waits -------------------------------------------------------------------------------------------------

namespace detail {
void BeginWait(TaskState* state, WaitKind kind, double seconds, std::function<bool()> condition);
}

struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  template <typename Promise>
  void await_suspend(coro::coroutine_handle<Promise> self) {
    self.promise().state->resumePoint = self;
    detail::BeginWait(self.promise().state, WaitKind::Seconds, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <typename Promise>
  void await_suspend(coro::coroutine_handle<Promise> self) {
    self.promise().state->resumePoint = self;
    detail::BeginWait(self.promise().state, WaitKind::NextFrame, 0, nullptr);
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  template <typename Promise>
  void await_suspend(coro::coroutine_handle<Promise> self) {
    self.promise().state->resumePoint = self;
    detail::BeginWait(self.promise().state, WaitKind::EndOfFrame, 0, nullptr);
  }
  void await_resume() const noexcept {}
};

// Waits for as long as the condition holds; a condition that is already false does not wait at all.
struct WaitWhile {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return !condition(); }
  template <typename Promise>
  void await_suspend(coro::coroutine_handle<Promise> self) {
    self.promise().state->resumePoint = self;
    detail::BeginWait(self.promise().state, WaitKind::While, 0, std::move(condition));
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
