// RTF as other word processors write it, loaded and exported as the demo does (export_document)
// and read back by poppler: the numbers of endnotes next to footnotes.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace foreign_rtf_peer {
namespace {

const std::string& ExportDocument() { return peer::ExportDocumentProgram(); }

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// True when `part` stands in `words` as consecutive words.
bool HasRun(const std::vector<std::string>& words, const std::vector<std::string>& part) {
  return std::search(words.begin(), words.end(), part.begin(), part.end()) != words.end();
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += w + " ";
  return out;
}

class ForeignRtfExport : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ExportDocument().empty()) GTEST_SKIP() << "export_document is not built (ZT_BUILD_BENCH)";
  }
  // Writes `rtf` and exports it as `output` (its extension picks the engine); the output's path.
  std::string Export(const std::string& rtf, const std::string& output) {
    peer::WriteWholeFile(dir.File("input.rtf"), rtf);
    const peer::ToolResult run = peer::RunTool({ExportDocument(), dir.File("input.rtf"), dir.File(output)});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return dir.File(output);
  }
  peer::TempDir dir;
};

// Endnotes count on their own ("i", "ii" with lower-case roman numbers asked for), whatever
// footnotes stand before them, right after the import.
TEST_F(ForeignRtfExport, EndnotesAreNumberedApartFromFootnotes) {
  const std::string pdf = Export(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\aftnnrlc\\pard "
      "A{\\super\\chftn{\\footnote\\pard\\plain{\\super\\chftn} Foot one.}} "
      "B{\\super\\chftn{\\footnote\\ftnalt\\pard\\plain{\\super\\chftn} End one.}} "
      "C{\\super\\chftn{\\footnote\\ftnalt\\pard\\plain{\\super\\chftn} End two.}}\\par}",
      "notes.pdf");
  ASSERT_EQ(peer::PdfPages(pdf), 1);
  const std::vector<std::string> words = Words(peer::PageText(pdf, 1));
  EXPECT_TRUE(HasRun(words, {"A1", "Bi", "Cii"})) << Joined(words);
  EXPECT_TRUE(HasRun(words, {"i", "End", "one."})) << Joined(words);
  EXPECT_TRUE(HasRun(words, {"ii", "End", "two."})) << Joined(words);
  EXPECT_TRUE(HasRun(words, {"1", "Foot", "one."})) << Joined(words);
  EXPECT_EQ(std::count(words.begin(), words.end(), "iii"), 0) << Joined(words);
}

}  // namespace
}  // namespace foreign_rtf_peer
