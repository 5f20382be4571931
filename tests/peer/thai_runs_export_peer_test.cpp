// Thai in runs of three letters (a colour change every three letters, inside words and between a
// letter and its marks), exported to PDF and printed, read back with pdftotext: every line ends
// between two words the dictionary finds, and the lines hold as many letters as those of the
// same paragraph in one run. pdftotext may put a mark that starts a run after the letter that
// follows it, so lines are compared by their letters' count, spaces left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/rtl/dictionary_breaks.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/thai_runs_rtf.h"

namespace peer {
namespace {

// The letters (spaces left out) of each line of pdftotext -layout's text, the page number left out.
std::vector<std::size_t> LineLetters(const std::string& pdf) {
  std::vector<std::size_t> letters;
  const std::string text = Tool({"/usr/bin/pdftotext", "-layout", pdf, "-"});
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::u16string line = platform::UTF8ToUTF16(text.substr(at, end - at));
    std::erase_if(line, [](char16_t c) { return c == u' ' || c == u'\f'; });
    if (!line.empty() && !std::all_of(line.begin(), line.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
      letters.push_back(line.size());
    at = end + 1;
  }
  return letters;
}

// Where a line of the paragraph may end, counted in letters without the spaces: between two
// words of the dictionary, and at a space.
std::set<std::size_t> WordEnds(std::u16string_view text) {
  const std::vector<std::int32_t> breaks = platform::DictionaryWordBreaks(text);
  std::set<std::size_t> ends;
  std::size_t letters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::binary_search(breaks.begin(), breaks.end(), static_cast<std::int32_t>(i))) ends.insert(letters);
    if (text[i] == u' ') ends.insert(letters);
    else ++letters;
  }
  ends.insert(letters);
  return ends;
}

// The letters each line holds when `rtf` is exported to PDF (printed: through print_document).
std::vector<std::size_t> Lines(const std::string& rtf, bool printed) {
  TempDir dir;
  if (!printed) return LineLetters(ExportedFiles(rtf, dir, 1, "pdf").at(0));
  WriteWholeFile(dir.File("doc.rtf"), rtf);
  const ToolResult run = RunTool({"env", "LC_ALL=C", PrintDocumentProgram(), dir.File("doc.rtf"), dir.File("p.pdf")});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  return LineLetters(dir.File("p.pdf"));
}

TEST(ThaiRunsExportPeer, RunsOfThreeLettersBreakBetweenWordsAsOneRunDoes) {
  ASSERT_FALSE(ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  ASSERT_FALSE(PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  const std::set<std::size_t> wordEnds = WordEnds(zt_test::kThaiParagraph);
  for (const bool printed : {false, true}) {
    SCOPED_TRACE(printed ? "printed" : "exported");
    const std::vector<std::size_t> whole = Lines(zt_test::ThaiRunsRtf(zt_test::kThaiParagraph, 0), printed);
    const std::vector<std::size_t> runs = Lines(zt_test::ThaiRunsRtf(zt_test::kThaiParagraph, 3), printed);
    ASSERT_GE(whole.size(), 10u);
    EXPECT_EQ(runs, whole);
    std::size_t end = 0;
    for (std::size_t line = 0; line < runs.size(); ++line) {
      end += runs[line];
      EXPECT_TRUE(wordEnds.contains(end)) << "line " << line + 1 << " ends inside a word";
    }
    EXPECT_EQ(end, *wordEnds.rbegin());
  }
}

}  // namespace
}  // namespace peer
