// The poppler tools on a printed PDF: a tool's output (failing the test when it does not run),
// the page count and the text of one page.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/peer/tool_runner.h"

namespace peer {

inline std::string Tool(const std::vector<std::string>& args) {
  const ToolResult r = RunTool(args);
  EXPECT_TRUE(r.started) << args[0] << " did not run; scripts/setup installs poppler-utils";
  EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
  return r.output;
}

inline int PdfPages(const std::string& pdf) {
  std::smatch m;
  const std::string info = Tool({"/usr/bin/pdfinfo", pdf});
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

inline std::string PageText(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  return Tool({"/usr/bin/pdftotext", "-f", p, "-l", p, "-layout", pdf, "-"});
}

}  // namespace peer
