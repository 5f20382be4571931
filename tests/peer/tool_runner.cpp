/*
 * Runs a program as a child process and collects its exit code and what it printed. RunTool passes
 * input and both outputs through files in a temporary directory of its own, waits for the child to
 * end, then reads the outputs back. FindTool looks a name up in fixed folders, the first match
 * winning.
 */
#include "tests/peer/tool_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

extern char** environ;

namespace peer {

std::string FindTool(const char* name) {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/opt/libreoffice/program"}) {
    const std::string path = std::string(dir) + "/" + name;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

ToolResult RunTool(const std::vector<std::string>& args, const std::string& input) {
  ToolResult result;
  TempDir dir;
  if (dir.Path().empty() || args.empty()) return result;
  // With files instead of pipes, a child that prints a lot cannot block on a full pipe while the
  // parent waits.
  const std::string in = dir.File("in"), out = dir.File("out"), err = dir.File("err");
  WriteWholeFile(in, input);

  // argv needs writable char pointers; they stay valid because copy is not changed afterwards.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& arg : copy) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return result;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // 127 is the status of a child whose exec failed; death by a signal gives started false and
  // exitCode -1.
  result.started = WIFEXITED(status) && WEXITSTATUS(status) != 127;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.output = ReadWholeFile(out);
  result.errors = ReadWholeFile(err);
  return result;
}

}  // namespace peer
