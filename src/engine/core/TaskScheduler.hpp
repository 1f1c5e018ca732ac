#pragma once
// Runs the started frame tasks: resumes each one when its wait is over, and ends the tasks of owners that
// are gone. Errors escaping a task end that task and are reported to the log.
#include <memory>
#include <vector>

#include "engine/core/Task.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class TaskScheduler {
 public:
  explicit TaskScheduler(const Time& time) : time_(time) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // Starts a task owned by `owner` (identity) whose life is `ownerLife`; runs it up to its first wait.
  TaskHandle Start(Task task, const void* owner, std::weak_ptr<char> ownerLife);
  void Stop(const TaskHandle& handle);
  void StopAllOf(const void* owner);
  void StopAll();

  // Frame stages.
  void ResumeFrameWaits();
  void ResumeEndOfFrameWaits();

  std::size_t Count() const { return tasks_.size(); }
  long Frame() const { return time_.FrameCount(); }
  double Now() const { return time_.GameTime(); }
  bool InEndOfFrameStage() const { return inEndOfFrame_; }

 private:
  void Resume(const std::shared_ptr<TaskState>& state);
  void Finish(const std::shared_ptr<TaskState>& state);
  void Sweep();

  const Time& time_;
  std::vector<std::shared_ptr<TaskState>> tasks_;
  bool inEndOfFrame_ = false;
};

}  // namespace engine
