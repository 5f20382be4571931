// Shared fixture of the GTK peer tests: skips (saying why) without a display or the outside
// programs, installs the GTK back end, and runs the application's loop while waiting for
// things to happen or for an outside program that talks to this one (a clipboard reader).
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/gtk/backend_choice.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_backend.h"
#include "tests/peer/tool_runner.h"

extern char** environ;

namespace platform {

class GtkPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << (std::getenv("ZT_NO_XVFB") ? "xvfb-run is not installed (scripts/setup installs xvfb)"
                                                 : "no X display to open windows on");
    for (const char* tool : {"xdotool", "import", "identify", "xclip", "xprop"})
      if (peer::FindTool(tool).empty())
        GTEST_SKIP() << tool << " is not installed (scripts/setup installs xdotool, imagemagick, xclip and x11-utils)";
    ASSERT_EQ(InstallUiBackend(), TUiBackendKind::Gtk) << "GTK could not open the display";
    ClearMessageQueue();
    Application().ResetTerminated();
  }

  void TearDown() override { SetUiBackend(nullptr); }

  // Runs the application's loop (native input, posted messages, paints, timers) for `ms`.
  static void Pump(Int64 ms) {
    Int64 end = UiBackend().Now() + ms;
    do {
      Application().ProcessMessages();
      UiBackend().WaitForEvents(std::max<Int64>(std::min<Int64>(end - UiBackend().Now(), 20), 1));
      Application().ProcessMessages();
    } while (UiBackend().Now() < end);
  }

  // Pumps until `done` holds; gives up after about 30 seconds of a loaded machine.
  static bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 150; ++i) {
      if (done()) return true;
      Pump(200);
    }
    return done();
  }

  static bool RunsWell(const std::vector<std::string>& args, const std::string& input = {}) {
    return peer::RunTool(args, input).exitCode == 0;
  }

  // Runs an outside program that needs this one to answer (over the X server) while it runs;
  // its standard output, or nullopt when it failed.
  static std::optional<std::string> RunWhilePumping(std::vector<std::string> args) {
    peer::TempDir dir;
    std::string out = dir.File("out");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return std::nullopt;
    int status = 0;
    for (;;) {
      pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid) break;
      if (done < 0 && errno != EINTR) return std::nullopt;
      Pump(10);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return peer::ReadWholeFile(out);
  }
};

}  // namespace platform
