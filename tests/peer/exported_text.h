// The text of a file that export_document wrote, as the program a user opens it with reads it:
// pdftotext for the PDF, LibreOffice for the RTF engine's frames, libxml2 for the HTML and XHTML
// pages, the SVG's text elements. A reader that is missing or fails fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/peer/html_peer_support.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace peer {

// The output of a program that must run and succeed.
inline std::string ToolOutput(const std::vector<std::string>& args) {
  const ToolResult r = RunTool(args);
  EXPECT_TRUE(r.started) << args[0] << " did not run; scripts/setup_tests installs it";
  EXPECT_EQ(r.exitCode, 0) << args[0] << ": " << r.errors;
  return r.output;
}

// The text of the file the save filter's `filter`th engine (1 PDF, 2 RTF, 3 HTML, 4 XHTML, 5 SVG)
// wrote, its white space one space: HTML and SVG give each run an element (a line of its own
// there), HTML writes some spaces as no-break spaces.
inline std::string ExportedText(int filter, const std::string& file, const TempDir& dir) {
  std::string text;
  switch (filter) {
    case 1: text = ToolOutput({"pdftotext", file, "-"}); break;
    case 2: {
      // LibreOffice's text export leaves out the frames the text stands in; its PDF has them.
      const std::string soffice = FindTool("soffice");
      EXPECT_FALSE(soffice.empty()) << "LibreOffice is missing; scripts/setup_tests installs it";
      ToolOutput({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless", "--convert-to",
                  "pdf", "--outdir", dir.File("lo"), file});
      text = ToolOutput({"pdftotext", dir.File("lo/out.pdf"), "-"});
      break;
    }
    case 3: text = ox_test::XPath(file, "string(//body)", true); break;
    case 4: text = ox_test::XPath(file, "string(/)", false); break;
    case 5:
      text = Python(
          "import sys, xml.etree.ElementTree as E\n"
          "root = E.parse(sys.argv[1]).getroot()\n"
          "for t in root.iter('{http://www.w3.org/2000/svg}text'): print(''.join(t.itertext()))\n",
          file);
      break;
    default: ADD_FAILURE() << "no reader for filter " << filter;
  }
  for (std::size_t at; (at = text.find("\u00A0")) != std::string::npos;) text.replace(at, 2, " ");
  std::string runs;
  for (char c : text) {
    const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (!space)
      runs += c;
    else if (!runs.empty() && runs.back() != ' ')
      runs += ' ';
  }
  return runs;
}

}  // namespace peer
