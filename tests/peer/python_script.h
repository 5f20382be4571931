// Python scripts the checks run: Debian's python3, with the modules scripts/setup installs.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/peer/tool_runner.h"

namespace peer {

inline constexpr const char* kPython = "/usr/bin/python3";

// What `script` prints about `file`; a script that fails fails the test.
inline std::string Python(const std::string& script, const std::string& file) {
  const ToolResult result = RunTool({kPython, "-c", script, file});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  return result.output;
}

// The link annotations of `pdf` as pikepdf reads them: "PAGE URI" a line, pages from 1.
inline std::string PdfLinkTargets(const std::string& pdf) {
  return Python(
      "import sys, pikepdf\n"
      "pdf = pikepdf.open(sys.argv[1])\n"
      "for i, page in enumerate(pdf.pages):\n"
      "  for a in page.get('/Annots', []):\n"
      "    if a.get('/Subtype') == '/Link': print(i + 1, str(a.A.URI))\n",
      pdf);
}

}  // namespace peer
