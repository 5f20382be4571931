// Tables whose cells ask for more than the page is wide (a paragraph indented or hanging past the
// page, with and without a list, as far as two billion twips; a very long word; a wide picture; a
// nested table, wider than its cell or not) or whose cells' widths do, and an ordinary table, read
// from RTF into a viewer and printed through the print component onto the PDF printer (Letter,
// side margins of 1,800 twips); the same RTF printed and exported as the page-layout editor does
// (print_document, export_document). The table keeps within the text width, every word of it
// prints once inside the text's edges (a word wider than its cell broken over lines inside it), no
// word lies over another, and an ordinary table keeps the columns the file gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "tables/table_print_info.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/letter_list_rtf.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/printed_rtf_support.h"
#include "tests/peer/tool_runner.h"

namespace zt::test::printed_wide_cells {
namespace {

using platform::Integer;

constexpr int kDpi = 100;
// Letter at 100 dots an inch less 1.25 inches a side.
constexpr Integer kTextWidthPixels = 600;
// The text's edges in points, and how far a word's box may stand past them (its glyphs' sides).
constexpr double kTextLeft = 90, kTextRight = 612 - 90, kEdgeTolerance = 1;
// How far the boxes of words on lines one below the other may reach into each other (points).
constexpr double kLineTolerance = 0.3;
// How far a column may stand from where the file puts it (points): a few device pixels of
// rounding at 100 dots an inch.
constexpr double kColumnTolerance = 2.5;

// Two cells sharing the text width, as most writers give them.
const std::string kHalves = "\\cellx4320\\cellx8640";

std::string Document(const std::string& cells, const std::string& firstCell) {
  return peer::kLetterListHead + "\\pard Before\\par\\trowd\\trgaph108" + cells + "\\pard\\intbl" + firstCell +
         "\\cell\\pard\\intbl Beside\\cell\\row\\pard After\\par}";
}

std::string LongWord() { return "Long" + std::string(150, 'w') + "end"; }

std::string WidePicture() {
  return "{\\pict\\pngblip\\picw120\\pich6\\picwgoal12000\\pichgoal600 " +
         import_test::Hex(import_test::Png(120, 6)) + "}";
}

std::string NestedTable(const std::string& cells) {
  return " outer\\par\\pard\\intbl\\itap2 nestone\\nestcell\\pard\\intbl\\itap2 nesttwo nestthree\\nestcell"
         "{\\*\\nesttableprops\\trowd" + cells + "\\nestrow}\\pard\\intbl";
}

struct TWideCellCase {
  const char* name;
  std::string cells;  // the row's cell boundaries
  std::string cell;   // the first cell's RTF after \intbl
  std::string text;   // what the first cell reads, its lines top to bottom, without spaces
  // Where "Beside", the second cell's word, begins (points): the second column's left edge and
  // the row's gap; 0 where the table is narrowed.
  double besideLeft;
};

void PrintTo(const TWideCellCase& c, std::ostream* os) { *os << c.name; }

const std::string kWords = " IWP ip0000 ip0001";
// The second column of kHalves: the margin, the first column and the gap (points).
constexpr double kSecondColumnText = kTextLeft + 4320 / 20.0 + 108 / 20.0;
const TWideCellCase kCases[] = {
    {"Ordinary", kHalves, kWords, "IWPip0000ip0001", kSecondColumnText},
    {"HangingParagraph", kHalves, "\\fi-20000\\li20000" + kWords, "IWPip0000ip0001", 0},
    {"HangingList", kHalves, "\\ls1\\fi-20000\\li20000" + kWords, "1.IWPip0000ip0001", 0},
    {"HangingListTwoBillion", kHalves, "\\ls1\\fi-2000000000\\li2000000000" + kWords, "1.IWPip0000ip0001", 0},
    {"HangingParagraphTwoBillion", kHalves, "\\fi-2000000000\\li2000000000" + kWords, "IWPip0000ip0001", 0},
    {"IndentedParagraph", kHalves, "\\li20000" + kWords, "IWPip0000ip0001", 0},
    {"RightIndentedParagraph", kHalves, "\\ri20000" + kWords, "IWPip0000ip0001", 0},
    {"LongWord", kHalves, " " + LongWord() + " tail", LongWord() + "tail", 0},
    {"WidePicture", kHalves, " picbefore " + WidePicture() + " picafter", "picbeforepicafter", 0},
    {"NestedTable", kHalves, NestedTable("\\cellx1500\\cellx4000"), "outernestonenesttwonestthree",
     kSecondColumnText},
    {"NestedTableWiderThanItsCell", kHalves, NestedTable("\\cellx5000\\cellx12000"), "outernestonenesttwonestthree",
     0},
    {"CellsWiderThanThePage", "\\cellx7000\\cellx16000", kWords, "IWPip0000ip0001", 0},
};

// The words whose middles lie between the lines "Before" and "After": the table's.
std::vector<peer::TBoxedWord> TableWords(const std::vector<peer::TBoxedWord>& page) {
  double top = -1, bottom = -1;
  for (const peer::TBoxedWord& w : page) {
    if (w.text == "Before") top = w.yMax;
    if (w.text == "After") bottom = w.yMin;
  }
  std::vector<peer::TBoxedWord> words;
  for (const peer::TBoxedWord& w : page) {
    const double middle = (w.yMin + w.yMax) / 2;
    if (middle > top && middle < bottom) words.push_back(w);
  }
  return words;
}

// The table's words other than the second cell's, line by line from the top (a line's words from
// the left), joined without spaces.
std::string CellText(const std::vector<peer::TBoxedWord>& page) {
  std::vector<peer::TBoxedWord> words = TableWords(page);
  std::erase_if(words, [](const peer::TBoxedWord& w) { return w.text == "Beside"; });
  std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.yMin < b.yMin; });
  std::string text;
  for (std::size_t first = 0; first < words.size();) {
    std::size_t end = first;
    while (end < words.size() && words[end].yMin - words[first].yMin < 4) ++end;
    std::sort(words.begin() + static_cast<std::ptrdiff_t>(first), words.begin() + static_cast<std::ptrdiff_t>(end),
              [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
    for (std::size_t i = first; i < end; ++i) text += words[i].text;
    first = end;
  }
  return text;
}

// One page: the words around the table once each, the first cell's text, every word inside the
// text's edges and none over another, the table's between the lines around it; an ordinary
// table's second cell where the file puts it.
void ExpectThePage(const std::string& pdf, const TWideCellCase& c) {
  ASSERT_EQ(peer::PdfPages(pdf), 1);
  const std::vector<peer::TBoxedWord> words = peer::PageWords(pdf, 1);
  auto named = [](const char* word) { return [word](const peer::TBoxedWord& w) { return w.text == word; }; };
  for (const char* word : {"Before", "After", "Beside"})
    ASSERT_EQ(std::count_if(words.begin(), words.end(), named(word)), 1) << word;
  auto find = [&](const char* word) { return std::find_if(words.begin(), words.end(), named(word)); };
  EXPECT_EQ(CellText(words), c.text);
  for (const peer::TBoxedWord& w : words) {
    EXPECT_GE(w.xMin, kTextLeft - kEdgeTolerance) << w.text << " begins left of the text";
    EXPECT_LE(w.xMax, kTextRight + kEdgeTolerance) << w.text << " ends right of the text";
  }
  for (const peer::TBoxedWord& w : TableWords(words)) {
    EXPECT_GE(w.yMin, find("Before")->yMax - kLineTolerance) << w.text << " reaches into the line above the table";
    EXPECT_LE(w.yMax, find("After")->yMin + kLineTolerance) << w.text << " reaches into the line below the table";
  }
  if (c.besideLeft > 0) {
    EXPECT_NEAR(find("Beside")->xMin, c.besideLeft, kColumnTolerance);
  }
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(peer::WordsOverlap(words[j], words[i])) << words[j].text << " lies over " << words[i].text;
}

class PrintedWideCellsPeer : public TPrintedRtfPeer, public ::testing::WithParamInterface<TWideCellCase> {
 protected:
  void SetUp() override {
    TPrintedRtfPeer::SetUp();
    if (HasFatalFailure()) return;
    pdf = dir.File("printed.pdf");
    UseTestPrinter(850, 1100, kDpi, pdf);  // Letter
    print->LeftMarginMM = print->RightMarginMM = 31.75;
    print->TopMarginMM = print->BottomMarginMM = 25.4;
  }
  // The printed table's width (device pixels); -1 when none printed.
  Integer PrintedTableWidth() {
    for (Integer d = 0; d < data().DrawItems.Count(); ++d)
      if (auto* info = dynamic_cast<TZTTablePrintInfo*>(data().DrawItems[d])) return info->Width;
    return -1;
  }
  std::string pdf;
};

TEST_P(PrintedWideCellsPeer, ThePrintComponentKeepsTheTableWithinThePage) {
  const TWideCellCase& c = GetParam();
  platform::TStringStream stream(Document(c.cells, c.cell));
  ASSERT_TRUE(source->LoadRTFFromStream(stream));
  // As on the screen before printing (a table in a cell prints only from a formatted document).
  source->SetBounds(0, 0, 816, 1056);
  source->Format();
  ASSERT_EQ(Paginate(), 1);
  ASSERT_TRUE(print->Print(u"Wide cell"));
  EXPECT_LE(PrintedTableWidth(), kTextWidthPixels);
  ExpectThePage(pdf, c);
}

TEST_P(PrintedWideCellsPeer, ThePageLayoutEditorKeepsTheTableWithinThePage) {
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  const TWideCellCase& c = GetParam();
  const std::string rtf = Document(c.cells, c.cell);
  {
    SCOPED_TRACE("print_document");
    peer::WriteWholeFile(dir.File("doc.rtf"), rtf);
    const peer::ToolResult run = peer::RunTool({peer::PrintDocumentProgram(), dir.File("doc.rtf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ExpectThePage(pdf, c);
  }
  SCOPED_TRACE("export_document");
  const std::vector<std::string> exported = peer::ExportedFiles(rtf, dir, 1, "pdf");
  ASSERT_EQ(exported.size(), 1u);
  ExpectThePage(exported[0], c);
}

INSTANTIATE_TEST_SUITE_P(Cells, PrintedWideCellsPeer, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt::test::printed_wide_cells
