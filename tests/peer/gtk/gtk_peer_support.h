// Shared fixture of the GTK peer tests: skips (saying why) without a display or the outside
// programs, installs the GTK back end, and runs the application's loop while waiting for
// things to happen or for an outside program that talks to this one (a clipboard reader); a
// screenshot of the root window.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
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

// The root window's pixels (a binary PPM from import).
struct Shot {
  Integer width = 0, height = 0;
  std::string rgb;
  bool valid = false;
  TColor At(TPoint p) const {
    if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) return static_cast<TColor>(0xFFFFFFFF);
    std::size_t i = (static_cast<std::size_t>(p.y) * width + p.x) * 3;
    auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(rgb[i + k])); };
    return static_cast<TColor>(byte(0) | (byte(1) << 8) | (byte(2) << 16));
  }
};

// A screenshot `import -window root -depth 8 ppm:FILE` wrote; not valid when unreadable.
inline Shot ReadShot(const std::string& file) {
  Shot shot;
  std::string ppm = peer::ReadWholeFile(file);
  // "P6\n<width> <height>\n255\n" then the pixels.
  char magic[3] = {};
  int w = 0, h = 0, maxval = 0, used = 0;
  if (std::sscanf(ppm.c_str(), "%2s %d %d %d%n", magic, &w, &h, &maxval, &used) != 4 || std::string(magic) != "P6" ||
      maxval != 255)
    return shot;
  std::size_t start = static_cast<std::size_t>(used) + 1;
  if (w <= 0 || h <= 0 || ppm.size() < start + static_cast<std::size_t>(w) * h * 3) return shot;
  shot.width = w;
  shot.height = h;
  shot.rgb = ppm.substr(start);
  shot.valid = true;
  return shot;
}

inline Shot TakeShot() {
  peer::TempDir dir;
  std::string file = dir.File("root.ppm");
  peer::ToolResult r = peer::RunTool({peer::FindTool("import"), "-window", "root", "-depth", "8", "ppm:" + file});
  if (r.exitCode != 0) return Shot{};
  return ReadShot(file);
}

// The X display's size as xdotool reports it ({0, 0} when it cannot).
inline TSize DisplaySize() {
  const peer::ToolResult r = peer::RunTool({peer::FindTool("xdotool"), "getdisplaygeometry"});
  TSize size{};
  if (r.exitCode != 0 || std::sscanf(r.output.c_str(), "%d %d", &size.cx, &size.cy) != 2) return TSize{};
  return size;
}

// Where a window of `width` x `height` stands centred on the display.
inline TPoint CentredOnDisplay(Integer width, Integer height) {
  const TSize display = DisplaySize();
  return TPoint{(display.cx - width) / 2, (display.cy - height) / 2};
}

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
  // Input through the X server, as a user's (xdotool with these arguments).
  static bool Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), peer::FindTool("xdotool"));
    return RunsWell(args);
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
