// One paragraph of 480,000 words (2.5 million characters) of 16 pt Arial turned into PDF the two
// ways a user does: the demo's Export Report (export_document) and printing from the page-layout
// editor (print_document). pdftotext finds every word once, in order, ZZLASTWORD last. The editor
// measures text on a canvas a hundred times larger than the screen, where the extents of this
// paragraph pass the 32-bit range (those of 11 pt text after some 3 million characters). A
// paragraph of 41,000 words each in a run of its own (50 pages of 11 pt, its runs taking turns
// plain, bold, italic and red) does the same: each page is drawn asking about its own items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/long_paragraph_rtf.h"

namespace long_paragraph_peer {
namespace {

// The words of letters in pdftotext's reading of a PDF (page numbers left out), in order.
std::vector<std::string> LetterWords(const std::string& pdf) {
  const std::string text = peer::Tool({"/usr/bin/pdftotext", pdf, "-"});
  std::vector<std::string> words;
  std::string word;
  bool letters = true;
  for (const char c : text + ' ') {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!word.empty() && letters) words.push_back(word);
      word.clear();
      letters = true;
    } else {
      word += c;
      letters = letters && std::isalpha(static_cast<unsigned char>(c));
    }
  }
  return words;
}

class LongParagraphPeer : public ::testing::Test {
 protected:
  void ExpectEveryWordOnceInOrder(const std::string& program, const std::string& name,
                                  const zt_test::TLongParagraph& paragraph) {
    ASSERT_FALSE(program.empty()) << "the benchmark programs are not built here (ZT_BUILD_BENCH)";
    const std::string input = dir.File("long.rtf"), pdf = dir.File(name);
    peer::WriteWholeFile(input, paragraph.rtf);
    const peer::ToolResult run = peer::RunTool({program, input, pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::string> found = LetterWords(pdf);
    const auto [at, expected] = std::mismatch(found.begin(), found.end(), paragraph.words.begin(), paragraph.words.end());
    EXPECT_TRUE(found == paragraph.words) << found.size() << " words of " << paragraph.words.size()
                                          << ", the first difference at word " << (at - found.begin()) << ": "
                                          << (at == found.end() ? "(none)" : *at) << " for "
                                          << (expected == paragraph.words.end() ? "(none)" : *expected);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.back(), "ZZLASTWORD");
  }
  const zt_test::TLongParagraph oneRun = zt_test::LongParagraphRtf(480000, 32);
  const zt_test::TLongParagraph ofRuns = zt_test::LongParagraphOfRunsRtf(41000, 22);
  peer::TempDir dir;
};

TEST_F(LongParagraphPeer, ExportedPdfHoldsEveryWordOnceInOrder) {
  ExpectEveryWordOnceInOrder(peer::ExportDocumentProgram(), "long.pdf", oneRun);
  ExpectEveryWordOnceInOrder(peer::ExportDocumentProgram(), "runs.pdf", ofRuns);
}

TEST_F(LongParagraphPeer, PrintedPdfHoldsEveryWordOnceInOrder) {
  ExpectEveryWordOnceInOrder(peer::PrintDocumentProgram(), "long.printed.pdf", oneRun);
  ExpectEveryWordOnceInOrder(peer::PrintDocumentProgram(), "runs.printed.pdf", ofRuns);
}

}  // namespace
}  // namespace long_paragraph_peer
