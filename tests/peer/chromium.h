// Debian's headless Chromium showing a page or picture as a browser shows it: no network, no
// first-run work, a fresh profile in the test's folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/peer/tool_runner.h"

namespace peer {

// The browser's command up to the options of what it is to do; empty (and the test failed) when
// the browser is missing.
inline std::vector<std::string> ChromiumCommand(const TempDir& dir) {
  const std::string chromium = FindTool("chromium-headless-shell");
  EXPECT_FALSE(chromium.empty()) << "chromium-headless-shell is missing; scripts/setup_tests installs it";
  if (chromium.empty()) return {};
  return {chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
          "--disable-background-networking", "--disable-component-update", "--disable-sync",
          "--user-data-dir=" + dir.File("chromium-profile")};
}

// Shows the file `file` in a window of `width` x `height` pixels and saves it as the PNG
// `shot`; a missing browser or a failed screenshot fails the test. True when the shot exists.
inline bool ChromiumScreenshot(const std::string& file, const std::string& shot, int width, int height,
                               const TempDir& dir) {
  std::vector<std::string> command = ChromiumCommand(dir);
  if (command.empty()) return false;
  command.insert(command.end(), {"--hide-scrollbars", "--screenshot=" + shot,
                                 "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                                 "file://" + file});
  const ToolResult r = RunTool(command);
  EXPECT_TRUE(std::filesystem::exists(shot)) << r.output << r.errors;
  return std::filesystem::exists(shot);
}

// The document of the page `file` as the browser holds it after its scripts had `budgetMs` of
// virtual time to run (a title a script set shows in it); a missing browser or a failed run
// fails the test and gives nothing.
inline std::optional<std::string> ChromiumDom(const std::string& file, const TempDir& dir, int budgetMs = 2000) {
  std::vector<std::string> command = ChromiumCommand(dir);
  if (command.empty()) return std::nullopt;
  command.insert(command.end(),
                 {"--virtual-time-budget=" + std::to_string(budgetMs), "--dump-dom", "file://" + file});
  const ToolResult r = RunTool(command);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  if (r.exitCode != 0) return std::nullopt;
  return r.output;
}

}  // namespace peer
