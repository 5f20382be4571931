// Debian's headless Chromium taking a screenshot of a page or picture, as a browser shows it:
// no network, no first-run work, a fresh profile in the test's folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/peer/tool_runner.h"

namespace peer {

// Shows the file `file` in a window of `width` x `height` pixels and saves it as the PNG
// `shot`; a missing browser or a failed screenshot fails the test. True when the shot exists.
inline bool ChromiumScreenshot(const std::string& file, const std::string& shot, int width, int height,
                               const TempDir& dir) {
  const std::string chromium = FindTool("chromium-headless-shell");
  EXPECT_FALSE(chromium.empty()) << "chromium-headless-shell is missing; scripts/setup_tests installs it";
  if (chromium.empty()) return false;
  const ToolResult r = RunTool({chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                "--user-data-dir=" + dir.File("chromium-profile"), "--hide-scrollbars",
                                "--screenshot=" + shot,
                                "--window-size=" + std::to_string(width) + "," + std::to_string(height), "file://" + file});
  EXPECT_TRUE(std::filesystem::exists(shot)) << r.output << r.errors;
  return std::filesystem::exists(shot);
}

}  // namespace peer
