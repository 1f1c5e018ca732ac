/*
 * Starts xdg-open as a child process for each accepted link and keeps its pid. Finished children
 * are collected at the next Open or on destruction, so the game never blocks on them.
 */
#include "platform/desktop/LinkOpener.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "engine/core/Log.hpp"

extern char** environ;

namespace engine {

LinkOpener::~LinkOpener() {
  // Browsers outlive the game; only the finished helpers are reaped here, the rest go to init.
  ReapFinished();
}

void LinkOpener::ReapFinished() {
  // With WNOHANG, waitpid gives 0 while the child still runs, so that pid stays. The child's pid
  // (finished) or -1 (nothing to wait for) drops it.
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

bool LinkOpener::Open(const std::string& url) {
  ReapFinished();
  if (!IsOpenableLink(url)) {
    Log::Warning("Refused to open a link that is not an http or https address.");
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string program = "xdg-open";
  // argv needs writable char pointers, hence the local copies.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    Log::Warning("Could not start xdg-open to open a link.");
    return false;
  }
  children_.push_back(pid);
  return true;
}

}  // namespace engine
