/*
 * Starts the game binary with pipes on its output, collects what it writes and reads the summary
 * line from it. The constructor forks, Finish drains the pipes until they are closed and then
 * reaps the child, and RunGame joins these steps with the parsing. A descriptor or pid of -1 means
 * closed or already reaped, and the later steps rely on that.
 */
#include "GameProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <regex>
#include <stdexcept>
#include <tuple>

namespace Marrowen::e2e {

std::optional<Summary> ParseSummary(const std::string& output) {
  // The match may start anywhere, but only a newline may follow the games count, so the summary
  // has to end the output.
  static const std::regex line(
      R"(boards dealt (\d+), cleared (\d+), score (\d+), best (\d+), coins (\d+), games (\d+)\n?$)");
  std::smatch match;
  if (!std::regex_search(output, match, line)) return std::nullopt;
  auto at = [&](int i) { return std::stoi(match[i].str()); };
  return Summary{at(1), at(2), at(3), at(4), at(5), at(6)};
}

GameProcess::GameProcess(const std::vector<std::string>& arguments, Errors errors) {
  int fds[2];
  // Close-on-exec keeps the spare pipe ends out of the started program and of others started
  // later; a stray write end would hold back end of file.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  int errorFds[2] = {-1, -1};
  if (errors == Errors::Keep && pipe2(errorFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> args{ORBUL_GAME_BINARY};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(fds[1], STDOUT_FILENO);
    const int null = errors == Errors::Keep ? errorFds[1] : open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    execv(argv[0], argv.data());
    // Leaves without running the parent's exit handlers or flushing its copied buffers.
    _exit(127);
  }
  // The parent's write end must go, or read would never report the end.
  close(fds[1]);
  outputFd_ = fds[0];
  if (errors == Errors::Keep) {
    close(errorFds[1]);
    errorFd_ = errorFds[0];
  }
}

GameProcess::~GameProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Reap();
  }
  if (outputFd_ >= 0) close(outputFd_);
  if (errorFd_ >= 0) close(errorFd_);
}

bool GameProcess::Finish(double maxSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(maxSeconds);
  char buffer[4096];
  while (outputFd_ >= 0 || errorFd_ >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    // A closed stream's entry has a negative descriptor, which poll skips.
    pollfd entries[2] = {{outputFd_, POLLIN, 0}, {errorFd_, POLLIN, 0}};
    // A timeout or an interrupted poll goes back to the deadline check.
    if (poll(entries, 2, static_cast<int>(left)) <= 0) continue;
    for (auto [entry, fd, text] :
         {std::tuple{&entries[0], &outputFd_, &output_}, std::tuple{&entries[1], &errorFd_, &errorOutput_}}) {
      if (*fd < 0 || entry->revents == 0) continue;
      const ssize_t got = read(*fd, buffer, sizeof buffer);
      if (got > 0) {
        text->append(buffer, static_cast<std::size_t>(got));
      } else {
        close(*fd);
        *fd = -1;
      }
    }
  }
  Reap();
  return true;
}

// Leaves the pipes open, so a later Finish can still collect what was written.
void GameProcess::Kill(int signal) {
  if (pid_ <= 0) return;
  kill(pid_, signal);
  Reap();
}

void GameProcess::Reap() {
  if (pid_ <= 0) return;
  while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
  }
  // Stops a later kill from hitting a reused pid.
  pid_ = -1;
}

std::optional<Summary> RunGame(const std::vector<std::string>& arguments, double maxSeconds) {
  GameProcess game(arguments);
  if (!game.Finish(maxSeconds)) return std::nullopt;
  if (!WIFEXITED(game.Status()) || WEXITSTATUS(game.Status()) != 0) return std::nullopt;
  return ParseSummary(game.Output());
}

}  // namespace Marrowen::e2e
