// A file converted by LibreOffice, as a user's office suite reads it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/peer/tool_runner.h"

namespace peer {

// `file` converted by headless LibreOffice to `format` ("pdf", "html", "fodt"...) in the
// folder "lo" of `dir`, with a profile of its own there; the converted file's name, empty (and
// the test failed) when LibreOffice is missing or fails.
inline std::string LibreOfficeConvert(const std::string& file, const std::string& format, const TempDir& dir) {
  const std::string soffice = FindTool("soffice");
  EXPECT_FALSE(soffice.empty()) << "LibreOffice is missing; scripts/setup_tests installs it";
  if (soffice.empty()) return {};
  const ToolResult r = RunTool({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless",
                                "--convert-to", format, "--outdir", dir.File("lo"), file});
  EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
  if (r.exitCode != 0) return {};
  return dir.File("lo/" + std::filesystem::path(file).stem().string() + "." + format);
}

}  // namespace peer
