/*
 * Passes a file name or web address to an installed callback, or to xdg-open when none is set.
 * Both entry points check their argument first, copy the callback under the lock and call it once
 * the lock is released. The callback's answer is returned as it is; from xdg-open, true means just
 * that the process was started.
 */
#include "platform/shell/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace platform {
namespace {

// Starts xdg-open with one argument (an absolute path or a web address, so it cannot pass for
// an option) and reaps it in the background, so no zombie is left and the caller never waits.
bool RunXdgOpen(std::string argument) {
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  std::thread([pid] {
    int status = 0;
    // A wait cut short by a signal is tried again; another error ends the loop.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

bool OpenWithXdgOpen(const std::string& fileName) {
  std::error_code ec;
  std::string path = std::filesystem::absolute(fileName, ec).string();
  return !ec && RunXdgOpen(path);
}

bool IsWebAddress(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  // The cast keeps UTF-8 bytes from 0x80 up, negative where char is signed, from counting as
  // control characters.
  return scheme && std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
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
  // Calling a copy lets an opener use SetShellOpener itself without a deadlock.
  TShellOpener opener;
  {
    std::lock_guard<std::mutex> guard(OpenerLock());
    opener = InstalledOpener();
  }
  return opener ? opener(fileName) : OpenWithXdgOpen(fileName);
}

bool ShellOpenURL(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  TShellOpener opener;
  {
    std::lock_guard<std::mutex> guard(OpenerLock());
    opener = InstalledOpener();
  }
  return opener ? opener(url) : RunXdgOpen(url);
}

TShellOpener SetShellOpener(TShellOpener opener) {
  std::lock_guard<std::mutex> guard(OpenerLock());
  return std::exchange(InstalledOpener(), std::move(opener));
}

}  // namespace platform
