#pragma once
// The built game binary as a child process: its arguments, its standard output, its end; and its summary
// line ("boards dealt D, cleared C, score S, best B, coins K, games G").
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace Marrowen::e2e {

struct Summary {
  int dealt, cleared, score, best, coins, games;
};

// The summary in the output, or none.
std::optional<Summary> ParseSummary(const std::string& output);

class GameProcess {
 public:
  enum class Errors { Drop, Keep };
  // Starts the binary with these arguments; its output is kept, its standard error dropped or kept too.
  explicit GameProcess(const std::vector<std::string>& arguments, Errors errors = Errors::Drop);
  // Kills and reaps a process still running.
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Reads the output until the process closes it, then reaps it; false when `maxSeconds` ran out first.
  bool Finish(double maxSeconds);
  void Kill(int signal);
  // The wait status once reaped.
  int Status() const { return status_; }
  const std::string& Output() const { return output_; }
  // The standard error, when kept.
  const std::string& ErrorOutput() const { return errorOutput_; }
  pid_t Pid() const { return pid_; }

 private:
  void Reap();

  pid_t pid_ = -1;
  int outputFd_ = -1;
  int errorFd_ = -1;
  int status_ = 0;
  std::string output_;
  std::string errorOutput_;
};

// Runs the binary to its end (at most `maxSeconds`); the summary of its output, or none.
std::optional<Summary> RunGame(const std::vector<std::string>& arguments, double maxSeconds = 60);

}  // namespace Marrowen::e2e
