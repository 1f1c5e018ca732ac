/*
 * Runs coroutine tasks on a host component and steps the engine frame by frame to see when each
 * wait ends. StartTask runs a task at once up to its first wait; later frames resume it until it
 * finishes, throws, is stopped, or its node is deactivated or destroyed. Delayed calls by name are
 * tested on the same host. Several tasks write to locals of the test through references, so those
 * locals must outlive the tasks' last step.
 */
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "support/EngineFixture.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class Host : public ComponentOf<Host> {};

// Both references are kept in the coroutine frame, not copies of the objects, so the caller must
// keep the log and the clock alive across all the waits.
Task Steps(std::vector<std::string>& log, const Time& time) {
  log.push_back("begin");
  co_await NextFrame();
  log.push_back("frame " + std::to_string(time.FrameCount()));
  co_await WaitForSeconds(0.3);
  log.push_back("after 0.3s at frame " + std::to_string(time.FrameCount()));
  co_await EndOfFrame();
  log.push_back("end of frame " + std::to_string(time.FrameCount()));
}

class TaskTest : public EngineTest {
 protected:
  void SetUp() override {
    LoadScene([](Scene& s) { s.CreateNode("host").AddComponent<Host>(); });
    host = scene().Find("host")->GetComponent<Host>();
  }
  // A plain pointer to a component of the scene's node; it must not be used once that node is
  // destroyed.
  Host* host = nullptr;
};

TEST_F(TaskTest, StartRunsToFirstWaitAndEachWaitResumesOnItsFrame) {
  std::vector<std::string> log;
  platform.RunFrame();  // frame 1
  host->StartTask(Steps(log, engine.GetTime()));
  // No frame has run since StartTask, so "begin" was written inside that call.
  EXPECT_THAT(log, ElementsAre("begin"));
  platform.RunFrames(5);
  // step 0.1 s: the 0.3 s wait begins at frame 2 (t = 0.2) and ends at frame 5 (t = 0.5)
  EXPECT_THAT(log, ElementsAre("begin", "frame 2", "after 0.3s at frame 5", "end of frame 5"));
}

TEST_F(TaskTest, WaitWhileAlreadyFalseDoesNotWait) {
  std::vector<std::string> log;
  bool busy = false;
  // The coroutine reaches the captured variables through this closure, so the lambda has to be a
  // named local that lives as long as its tasks.
  auto task = [&]() -> Task {
    co_await WaitWhile([&] { return busy; });
    log.push_back("through");
  };
  host->StartTask(task());
  // The condition is false when first tested, so the task passes straight through without a frame.
  EXPECT_THAT(log, ElementsAre("through"));

  busy = true;
  host->StartTask(task());
  platform.RunFrames(3);
  EXPECT_EQ(1u, log.size());
  busy = false;
  platform.RunFrame();
  EXPECT_EQ(2u, log.size());
}

TEST_F(TaskTest, TaskEndsWithItsNodeDestroyedOrDeactivated) {
  int ticks = 0;
  auto forever = [&]() -> Task {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  };
  TaskHandle running = host->StartTask(forever());
  platform.RunFrames(2);
  // One step at the start and one in each of the two frames.
  EXPECT_EQ(3, ticks);
  host->GetNode().SetActive(false);
  EXPECT_FALSE(running.Running());
  platform.RunFrames(2);
  EXPECT_EQ(3, ticks);

  // Activating the node again does not revive the ended task; the count reaches 4 only through the
  // new start below.
  host->GetNode().SetActive(true);
  running = host->StartTask(forever());
  scene().Destroy(host->GetNode());
  // The task counts as ended as soon as Destroy returns, before another frame runs.
  EXPECT_FALSE(running.Running());
  platform.RunFrames(2);
  EXPECT_EQ(4, ticks);
  EXPECT_EQ(0u, engine.Tasks().Count());
}

TEST_F(TaskTest, StopOneStopAllAndStopFromInside) {
  int a = 0, b = 0;
  auto counter = [](int& n) -> Task {
    for (;;) {
      ++n;
      co_await NextFrame();
    }
  };
  TaskHandle first = host->StartTask(counter(a));
  host->StartTask(counter(b));
  host->StopTask(first);
  platform.RunFrames(2);
  // The first counter ran once at its start and was stopped before any frame. The second ran at
  // its start and in two frames, which makes 3.
  EXPECT_EQ(1, a);
  EXPECT_EQ(3, b);
  host->StopAllTasks();
  platform.RunFrames(2);
  EXPECT_EQ(3, b);

  int c = 0;
  auto selfStopping = [&]() -> Task {
    ++c;
    // Called while StartTask is still running the task's first stretch. The task is not cut off
    // here but goes on to its next wait and is never resumed from it, so c stays 1.
    host->StopAllTasks();
    co_await NextFrame();
    ++c;
  };
  host->StartTask(selfStopping());
  platform.RunFrames(2);
  EXPECT_EQ(1, c);
}

TEST_F(TaskTest, AwaitedTasksChainAndErrorsEndTheTaskWithALogLine) {
  std::vector<std::string> log;
  auto inner = [&](std::string name) -> Task {
    co_await NextFrame();
    log.push_back(name);
  };
  auto outer = [&]() -> Task {
    co_await inner("one");
    co_await inner("two");
    log.push_back("outer done");
    co_await NextFrame();
    throw std::invalid_argument("Unexpected layoutPosition: 7");
  };
  LogCapture capture;
  host->StartTask(outer());
  // Frame 1 ends the first inner wait and begins the second, frame 2 ends that one and logs "outer
  // done", frame 3 throws. The fourth shows that the error did not escape into the frame loop.
  platform.RunFrames(4);
  EXPECT_THAT(log, ElementsAre("one", "two", "outer done"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unexpected layoutPosition: 7"));
  EXPECT_EQ(0u, engine.Tasks().Count());
}

TEST_F(TaskTest, LongChainsOfAwaitsDoNotGrowTheStack) {
  auto leaf = []() -> Task { co_return; };
  int done = 0;
  auto chain = [&]() -> Task {
    // The leaf finishes without waiting, so each round returns here at once. If every hand-back
    // left a native call on the stack, 100,000 rounds would exhaust it.
    for (int i = 0; i < 100000; ++i) co_await leaf();
    ++done;
  };
  host->StartTask(chain());
  EXPECT_EQ(1, done);
}

// A task that waited and then finishes hands back to the task awaiting it, level by level up a deep nesting,
// all within the frame its wait ended in; an error of a task that waited reaches the awaiting task's catch.
TEST_F(TaskTest, TasksThatWaitedHandBackUpTheirWholeNestingInOneFrame) {
  constexpr int kDepth = 300;  // starting it nests natively (each level starts the next inline)
  int finishedLevels = 0;
  // A std::function, because the lambda needs a name by which to call itself.
  std::function<Task(int)> nested = [&](int depth) -> Task {
    if (depth == 0) {
      co_await NextFrame();
      co_return;
    }
    co_await nested(depth - 1);
    ++finishedLevels;
  };
  std::string caught;
  auto failing = []() -> Task {
    co_await NextFrame();
    throw std::runtime_error("after a wait");
  };
  auto catching = [&]() -> Task {
    try {
      co_await failing();
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  };
  host->StartTask(nested(kDepth));
  host->StartTask(catching());
  // Every level has started, but all are held up by the single wait at depth 0.
  EXPECT_EQ(0, finishedLevels);
  platform.RunFrames(1);
  // Depth 0 returns before the increment, so levels 1 to 300 are counted and the innermost is not.
  EXPECT_EQ(kDepth, finishedLevels);
  EXPECT_EQ("after a wait", caught);
  EXPECT_EQ(0u, engine.Tasks().Count());
}

TEST_F(TaskTest, DelayedCallByNameAndItsCancellation) {
  int calls = 0;
  host->RegisterInvokable("Spawn", [&] { ++calls; });
  host->Invoke("Spawn", 0.25f);
  EXPECT_TRUE(host->IsInvoking("Spawn"));
  // With steps of 0.1 s, two frames reach 0.2 s, short of the 0.25 s delay; the third reaches 0.3
  // s and makes the call.
  platform.RunFor(0.2);
  EXPECT_EQ(0, calls);
  platform.RunFor(0.1);
  EXPECT_EQ(1, calls);
  host->Invoke("Spawn", 0.25f);
  host->CancelInvoke("Spawn");
  platform.RunFor(1.0);
  EXPECT_EQ(1, calls);

  LogCapture capture;
  host->Invoke("Missing", 0);
  // No frame has run, so an unknown name is reported by Invoke itself, even with a delay of zero.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Trying to Invoke method: Missing couldn't be called."));
}

// Tasks started inside a frame (here from an update) never resume in that same frame, whatever they wait for.
class StartsWaitsInItsUpdate : public ComponentOf<StartsWaitsInItsUpdate> {
 public:
  // Must be set before the first update, which dereferences it.
  std::vector<std::string>* log = nullptr;
  bool started = false;

 protected:
  void OnUpdate() override {
    // Updates come every frame, but the three waits must begin only once.
    if (started) return;
    started = true;
    // The data goes in as parameters, which the coroutine frame keeps. Captures would live in the
    // closure, which is gone when this update returns, while the task still waits.
    auto waitWhile = [](std::vector<std::string>& out, bool* busy) -> Task {
      co_await WaitWhile([busy] { return *busy; });
      out.push_back("while");
    };
    StartTask(waitWhile(*log, &busyFlag));
    StartTask([](std::vector<std::string>& out) -> Task {
      co_await NextFrame();
      out.push_back("next");
    }(*log));
    StartTask([](std::vector<std::string>& out) -> Task {
      // Even a wait of zero seconds has to last until a later frame.
      co_await WaitForSeconds(0);
      out.push_back("zero");
    }(*log));
    // The condition is false again before this update ends, so a check later in the same frame
    // would let the task through too early.
    busyFlag = false;
  }

 public:
  // Starts as true so that WaitWhile really suspends instead of passing through at once.
  bool busyFlag = true;
};

TEST_F(TaskTest, WaitsBegunDuringAFrameResumeOnlyInALaterFrame) {
  std::vector<std::string> log;
  auto& probe = host->GetNode().AddComponent<StartsWaitsInItsUpdate>();
  probe.log = &log;
  platform.RunFrame();  // starts, then the update begins the waits
  EXPECT_TRUE(log.empty());
  platform.RunFrame();
  // The test fixes the frame in which the three tasks resume, not their order within it.
  EXPECT_THAT(log, ::testing::UnorderedElementsAre("while", "next", "zero"));
  host->GetNode().GetScene()->Destroy(host->GetNode());  // before `log` goes
}

TEST_F(TaskTest, CancellingADelayedCallCancelsEveryPendingCallOfThatName) {
  int calls = 0;
  host->RegisterInvokable("Spawn", [&] { ++calls; });
  host->Invoke("Spawn", 0.2f);
  host->Invoke("Spawn", 0.4f);
  host->CancelInvoke("Spawn");
  EXPECT_FALSE(host->IsInvoking("Spawn"));
  // Runs past both due times, 0.2 s and 0.4 s, so a call left pending would show up in the count.
  platform.RunFor(1.0);
  EXPECT_EQ(0, calls);
}

}  // namespace
}  // namespace engine::testing
