// Older Japanese, Chinese and Korean RTF writes the text of a double-byte font as raw bytes, whose
// second byte may be "{", "}" or a backslash. Such files, exported by export_document to PDF as
// a user exports them, read in pdftotext with the text LibreOffice reads in the same files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

struct DoubleByteCase {
  const char* name;                // also the file's name
  std::string body;                // after the font table, in the Shift-JIS font
  std::vector<std::string> lines;  // UTF-8, the paragraphs' text
};

const std::string kHeader = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f5\\fcharset128 MS Gothic;}}\\f5\\fs24 ";

const DoubleByteCase kCases[] = {
    {"brace", "one \x84{ two\\par}", {"one к two"}},
    {"backslash", "first \x84\\\\par second\\par}", {"first Ы", "second"}},
    {"closing-brace", "\x84p\x84} three\\par}", {"ам three"}},
};

// The non-empty lines of `text`, each without spaces at its ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\n\f", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    const std::size_t first = line.find_first_not_of(" \r\t");
    if (first != std::string::npos) lines.push_back(line.substr(first, line.find_last_not_of(" \r\t") - first + 1));
    start = end + 1;
  }
  return lines;
}

TEST(DoubleByteRtfPeer, RawShiftJisTextReadsAsLibreOfficeReadsIt) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built";
  const std::string soffice = peer::FindTool("soffice");
  ASSERT_FALSE(soffice.empty()) << "LibreOffice is missing";
  peer::TempDir dir;
  std::vector<std::string> files;
  for (const DoubleByteCase& c : kCases) {
    files.push_back(dir.File(std::string(c.name) + ".rtf"));
    peer::WriteWholeFile(files.back(), kHeader + c.body);
  }
  std::vector<std::string> args = {soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless",
                                   "--convert-to", "txt:Text (encoded):UTF8", "--outdir", dir.File("lo")};
  args.insert(args.end(), files.begin(), files.end());
  const peer::ToolResult converted = peer::RunTool(args);
  ASSERT_EQ(converted.exitCode, 0) << converted.errors;

  for (std::size_t i = 0; i < files.size(); ++i) {
    const DoubleByteCase& c = kCases[i];
    SCOPED_TRACE(c.name);
    const std::string stem = c.name;
    std::string libreOffice = peer::ReadWholeFile(dir.File("lo/" + stem + ".txt"));
    if (libreOffice.starts_with("\xEF\xBB\xBF")) libreOffice.erase(0, 3);
    EXPECT_EQ(Lines(libreOffice), c.lines) << "LibreOffice reads the file otherwise";

    const std::string pdf = dir.File(stem + ".pdf");
    const peer::ToolResult run = peer::RunTool({peer::ExportDocumentProgram(), files[i], pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The page's text, then its number, which the page layout prints below it.
    std::vector<std::string> page = c.lines;
    page.push_back("1");
    EXPECT_EQ(Lines(peer::Tool({"/usr/bin/pdftotext", pdf, "-"})), page);
  }
}

}  // namespace
}  // namespace ox_test
