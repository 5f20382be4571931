// A letter under thousands of combining marks (U+0300 to U+036F in turn) between two words,
// exported to PDF (export_document) and printed (print_document, the page-layout editor's
// PrintAll, and the print component from a viewer). No entry of a ToUnicode map is longer than
// the 512 bytes the format allows, pdftotext reads the file without a warning, finds both words,
// and every mark in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/printed_rtf_support.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace zt::test::stacked_marks {
namespace {

constexpr int kMarks = 3000;

char16_t Mark(int i) { return static_cast<char16_t>(0x0300 + i % 0x70); }

std::string Document() {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24\\pard Before e";
  for (int i = 0; i < kMarks; ++i) rtf += "\\u" + std::to_string(static_cast<int>(Mark(i))) + "?";
  return rtf + " after\\par}";
}

// The longest destination of the ToUnicode maps of the file's fonts, in bytes.
int LongestToUnicodeEntry(const std::string& pdf) {
  return std::stoi(peer::Python(
      "import sys, re, pikepdf\n"
      "pdf = pikepdf.open(sys.argv[1])\n"
      "longest = 0\n"
      "for page in pdf.pages:\n"
      "  for name, font in page.Resources.Font.items():\n"
      "    if '/ToUnicode' not in font: continue\n"
      "    cmap = font.ToUnicode.read_bytes().decode('latin-1')\n"
      "    for block in re.findall(r'beginbf(?:char|range)(.*?)endbf', cmap, re.S):\n"
      "      for hex in re.findall(r'<([0-9A-Fa-f]*)>', block):\n"
      "        longest = max(longest, len(hex) // 2)\n"
      "print(longest)\n",
      pdf));
}

// pdftotext reads the file without a warning and finds both words; in the order the text is
// written (-raw) every mark follows the letter in turn. (Laid out by position, pdftotext reads
// only one of the marks that stand in one place on the printed page, where the text has no span.)
void ExpectTheTextReadsBack(const std::string& pdf) {
  EXPECT_LE(LongestToUnicodeEntry(pdf), 512);
  const peer::ToolResult text = peer::RunTool({"pdftotext", pdf, "-"});
  ASSERT_TRUE(text.started) << "pdftotext did not run; scripts/setup_tests installs it";
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_EQ(text.errors, "");
  EXPECT_NE(text.output.find("Before"), std::string::npos) << text.output.substr(0, 200);
  EXPECT_NE(text.output.find("after"), std::string::npos) << text.output.substr(0, 200);
  const peer::ToolResult raw = peer::RunTool({"pdftotext", "-raw", pdf, "-"});
  EXPECT_EQ(raw.errors, "");
  const std::u16string read = platform::UTF8ToUTF16(raw.output);
  const std::size_t before = read.find(u"Before e"), after = read.find(u" after");
  ASSERT_NE(before, std::u16string::npos) << raw.output.substr(0, 200);
  ASSERT_NE(after, std::u16string::npos) << raw.output.substr(0, 200);
  std::u16string marks;
  for (int i = 0; i < kMarks; ++i) marks += Mark(i);
  EXPECT_TRUE(read.substr(before + 8, after - before - 8) == marks) << "the marks read otherwise";
}

using StackedMarksPdfPeer = TPrintedRtfPeer;

TEST_F(StackedMarksPdfPeer, TheExportReadsBackWithinTheMapsLimits) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  const std::vector<std::string> files = peer::ExportedFiles(Document(), dir, 1, "pdf");
  ASSERT_EQ(files.size(), 1u);
  ExpectTheTextReadsBack(files[0]);
}

TEST_F(StackedMarksPdfPeer, ThePageLayoutEditorsPrintingReadsBackWithinTheMapsLimits) {
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  const std::string rtf = dir.File("marks.rtf"), pdf = dir.File("printed.pdf");
  peer::WriteWholeFile(rtf, Document());
  const peer::ToolResult run = peer::RunTool({peer::PrintDocumentProgram(), rtf, pdf});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ExpectTheTextReadsBack(pdf);
}

TEST_F(StackedMarksPdfPeer, ThePrintComponentsPrintingReadsBackWithinTheMapsLimits) {
  const std::string pdf = dir.File("printed.pdf");
  ASSERT_GE(PrintRtf(Document(), pdf, u"Marks"), 1);
  ExpectTheTextReadsBack(pdf);
}

}  // namespace
}  // namespace zt::test::stacked_marks
