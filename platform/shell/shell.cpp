#include "platform/shell/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace platform {
namespace {

// Starts xdg-open with the absolute path (a name starting with "-" cannot pass for an option)
// and reaps it in the background, so no zombie is left and the caller never waits.
bool OpenWithXdgOpen(const std::string& fileName) {
  std::error_code ec;
  std::string path = std::filesystem::absolute(fileName, ec).string();
  if (ec) return false;
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), path.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

std::mutex& OpenerLock() {
  static std::mutex lock;
  return lock;
}

TShellOpener& InstalledOpener() {
  static TShellOpener opener;
  return opener;
}

}  // namespace

bool ShellOpenFile(const std::string& fileName) {
  if (fileName.empty()) return false;
  TShellOpener opener;
  {
    std::lock_guard<std::mutex> guard(OpenerLock());
    opener = InstalledOpener();
  }
  return opener ? opener(fileName) : OpenWithXdgOpen(fileName);
}

TShellOpener SetShellOpener(TShellOpener opener) {
  std::lock_guard<std::mutex> guard(OpenerLock());
  return std::exchange(InstalledOpener(), std::move(opener));
}

}  // namespace platform
