#pragma once
// Tests that run part of themselves in a child process: a body whose exit status is its answer, a folder made
// read-only for that child alone, and a test run again as an unprivileged user. CI runs as root, who passes every
// permission check, so these are how the tests of what permissions refuse run there too. Not on the web build.
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace test_support {

// Runs `body` in a child process; answers the child's exit status (its answer), or -1 when it died.
inline int InChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Makes `folder` read-only for the calling process, which must be a child of the test: as root (which
// passes every permission) a read-only bind mount of it in a mount namespace of the child's own, else its
// permission bits. False when neither can be done.
inline bool MakeFolderReadOnly(const std::filesystem::path& folder) {
  if (geteuid() != 0) return chmod(folder.c_str(), 0555) == 0;
  return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// Root passes every permission check, so a test of what permissions refuse runs again as the unprivileged
// user "nobody" (through setpriv) when it runs as root: answers the exit status of that run, or nothing when
// the test already runs unprivileged and goes on itself.
inline std::optional<int> RerunUnprivileged() {
  if (geteuid() != 0) return std::nullopt;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const char* argv[] = {"setpriv",         "--reuid=65534", "--regid=65534", "--clear-groups",
                          "--inh-caps=-all", program.c_str(), filter.c_str(),  nullptr};
    execv("/usr/bin/setpriv", const_cast<char* const*>(argv));
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace test_support
