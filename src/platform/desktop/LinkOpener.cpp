/*
 * Launches xdg-open as a child process for a link or a local folder. Both public calls first
 * collect finished helpers, then check their value and pass it to one shared spawn step, which
 * records the new pid in the list the next call cleans up. Nothing waits for a helper, so true
 * means only that it started.
 */
#include "platform/desktop/LinkOpener.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.hpp"

extern char** environ;

namespace platform::desktop {

LinkOpener::~LinkOpener() {
  // Browsers outlive the game; only the finished helpers are reaped here, the rest go to init.
  ReapFinished();
}

void LinkOpener::ReapFinished() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    // With WNOHANG, 0 means the helper still runs, so its pid is kept; the pid (now reaped) or -1
    // (no such child) drops the entry.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

bool LinkOpener::Open(const std::string& url) {
  ReapFinished();
  if (!engine::IsOpenableLink(url)) {
    engine::Log::Warning("Refused to open a link that is not an http or https address.");
    return false;
  }
  return Spawn(url, "a link");
}

bool LinkOpener::OpenFolder(const std::string& folder) {
  ReapFinished();
  std::error_code error;
  const bool plain = std::none_of(folder.begin(), folder.end(), [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
  if (!plain || folder.empty() || folder[0] != '/' || !std::filesystem::is_directory(folder, error)) {
    engine::Log::Warning("Refused to open a folder that is not an existing absolute folder.");
    return false;
  }
  return Spawn(folder, "a folder");
}

bool LinkOpener::Spawn(const std::string& value, const char* what) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string program = "xdg-open";
  std::string argument = value;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, and pid is meaningful only when that is 0.
  const int failed = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    engine::Log::Warning("Could not start xdg-open to open {0}.", what);
    return false;
  }
  children_.push_back(pid);
  return true;
}

}  // namespace platform::desktop
