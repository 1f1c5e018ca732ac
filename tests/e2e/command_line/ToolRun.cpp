/*
 * Starts a program with posix_spawn, waits for it to end and gathers its exit code and printed
 * text into a ToolRun. Standard input is /dev/null, so a program that reads it meets the end at
 * once. Both output streams go to files in a scratch folder and are read after the wait, so a
 * program that prints a lot cannot stall on a full pipe.
 */
#include "ToolRun.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <stdexcept>

#include "support/FileContents.hpp"

extern char** environ;

namespace Marrowen::testing {

std::filesystem::path ScratchFolder::Write(const std::string& name, const std::string& content) const {
  const std::filesystem::path file = Path() / name;
  test_support::WriteFile(file, content);
  return file;
}

ToolRun RunTool(const std::string& program, const std::vector<std::string>& arguments,
                const std::vector<std::string>* environment) {
  const ScratchFolder streams;
  const std::string outPath = (streams.Path() / "out").string(), errPath = (streams.Path() / "err").string();
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of args, so args must be complete before this loop and unchanged
  // until the spawn. The closing null pointer marks the end of the list.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> variables = environment ? *environment : std::vector<std::string>{};
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environment ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("could not start " + program);
  int status = 0;
  waitpid(pid, &status, 0);

  ToolRun run;
  // A program ended by a signal has no exit code of its own and is reported as -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = test_support::ReadFile(outPath);
  run.err = test_support::ReadFile(errPath);
  return run;
}

}  // namespace Marrowen::testing
