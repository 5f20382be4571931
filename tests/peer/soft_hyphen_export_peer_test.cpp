// A word of soft hyphens in a narrow paragraph breaks at several of them: every export shows a
// hyphen where a line breaks, as the page does, and nothing where it goes on, so that the word
// reads (and is found) whole. Each output is read back by the program a user opens it with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace soft_hyphen_export {
namespace {

constexpr const char* kDocument =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24\\pard\\ri7200 "
    "Donau\\-dampf\\-schiff\\-fahrts\\-gesell\\-schafts\\-kapit\\'e4ns\\-m\\'fctze end\\par}";

// The page's lines, each broken line ending with its hyphen.
const std::vector<std::string> kLines = {"Donau-",    "dampfschiff-", "fahrtsgesell-",
                                         "schafts-",  "kapitäns-",    "mütze end"};

const std::string kZeroWidthSpace = "\u200B", kSoftHyphen = "\u00AD";

// The output of a program that must run and succeed.
std::string ToolOutput(const std::vector<std::string>& args) {
  const peer::ToolResult r = peer::RunTool(args);
  EXPECT_TRUE(r.started) << args[0] << " did not run; scripts/setup_tests installs it";
  EXPECT_EQ(r.exitCode, 0) << args[0] << ": " << r.errors;
  return r.output;
}

// The text of every <text> element of an SVG file as an XML parser reads it, a line each.
std::string SvgTexts(const std::string& svg) {
  return peer::Python(
      "import sys, xml.etree.ElementTree as E\n"
      "root = E.parse(sys.argv[1]).getroot()\n"
      "for t in root.iter('{http://www.w3.org/2000/svg}text'): print(''.join(t.itertext()))\n",
      svg);
}

// The text of a PDF as pdftotext lays it out, line by line.
std::string PdfLines(const std::string& pdf) { return ToolOutput({"pdftotext", "-layout", pdf, "-"}); }

// HTML writes the space of "mütze end" as a no-break space: spaces as the page has them.
void ExpectTheLinesAsThePageShowsThem(const std::string& road, std::string text) {
  SCOPED_TRACE(road);
  for (std::size_t at; (at = text.find("\u00A0")) != std::string::npos;) text.replace(at, 2, " ");
  for (const std::string& line : kLines) EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  EXPECT_EQ(text.find(kZeroWidthSpace), std::string::npos) << text;
  EXPECT_EQ(text.find(kSoftHyphen), std::string::npos) << text;
}

TEST(SoftHyphenExportPeer, EveryBrokenLineEndsWithAHyphenAndTheRestShowNothing) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built";
  {
    peer::TempDir dir;
    const auto files = peer::ExportedFiles(kDocument, dir, 1, "pdf");
    ASSERT_EQ(files.size(), 1u);
    ExpectTheLinesAsThePageShowsThem("PDF", PdfLines(files[0]));
    // Read as running text, the hyphens at the line ends join the word again: a search finds it.
    const std::string running = ToolOutput({"pdftotext", files[0], "-"});
    EXPECT_NE(running.find("Donaudampfschifffahrtsgesellschaftskapitänsmütze end"), std::string::npos) << running;
  }
  {
    // LibreOffice's text export leaves out the frames the text stands in; its PDF has them.
    peer::TempDir dir;
    const auto files = peer::ExportedFiles(kDocument, dir, 2, "rtf");
    ASSERT_EQ(files.size(), 1u);
    const std::string soffice = peer::FindTool("soffice");
    ASSERT_FALSE(soffice.empty()) << "LibreOffice is missing; scripts/setup_tests installs it";
    ToolOutput({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless", "--convert-to",
                "pdf", "--outdir", dir.File("lo"), files[0]});
    ExpectTheLinesAsThePageShowsThem("RTF", PdfLines(dir.File("lo/out.pdf")));
  }
  {
    peer::TempDir dir;
    const auto files = peer::ExportedFiles(kDocument, dir, 3, "htm");
    ASSERT_EQ(files.size(), 1u);
    ExpectTheLinesAsThePageShowsThem("HTML", XPath(files[0], "string(//body)", true));
  }
  {
    peer::TempDir dir;
    const auto files = peer::ExportedFiles(kDocument, dir, 4, "htm");
    ASSERT_EQ(files.size(), 1u);
    ExpectTheLinesAsThePageShowsThem("XHTML", XPath(files[0], "string(/)", false));
  }
  {
    peer::TempDir dir;
    const auto files = peer::ExportedFiles(kDocument, dir, 5, "svg");
    ASSERT_EQ(files.size(), 1u);
    const std::string texts = SvgTexts(files[0]);
    ExpectTheLinesAsThePageShowsThem("SVG", texts);
    // Each line a text element of its own, the hyphen in it.
    EXPECT_NE(texts.find("\ndampfschiff-\nfahrtsgesell-\n"), std::string::npos) << texts;
  }
  {
    peer::TempDir dir;
    const auto files = peer::ExportedFiles(kDocument, dir, 6, "txt");
    ASSERT_EQ(files.size(), 1u);
    const peer::ToolResult text = peer::RunTool({"iconv", "-f", "CP1252", "-t", "UTF-8", files[0]});
    ASSERT_EQ(text.exitCode, 0) << text.errors;
    ExpectTheLinesAsThePageShowsThem("text", text.output);
  }
  {
    peer::TempDir dir;
    const auto files = peer::ExportedFiles(kDocument, dir, 16, "emf");
    ASSERT_EQ(files.size(), 1u);
    ToolOutput({"emf2svg-conv", "-i", files[0], "-o", dir.File("emf.svg")});
    ExpectTheLinesAsThePageShowsThem("EMF", SvgTexts(dir.File("emf.svg")));
  }
}

}  // namespace
}  // namespace soft_hyphen_export
}  // namespace ox_test
