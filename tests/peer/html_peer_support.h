// Shared by the HTML peer tests: the XHTML 1.1 DTD that xmllint validates against, and values
// read from a page by an XPath expression.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/peer/tool_runner.h"

namespace ox_test {

inline const char* const kXhtmlDtd = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml11-20101123/xhtml11.dtd";

// The value of an XPath expression on a file (read as HTML or as XML), without the final line
// break.
inline std::string XPath(const std::string& file, const std::string& expression, bool html) {
  std::vector<std::string> args{"xmllint"};
  if (html) args.push_back("--html");
  args.insert(args.end(), {"--xpath", expression, file});
  const peer::ToolResult r = peer::RunTool(args);
  EXPECT_EQ(r.exitCode, 0) << expression << "\n" << r.errors;
  std::string value = r.output;
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

}  // namespace ox_test
