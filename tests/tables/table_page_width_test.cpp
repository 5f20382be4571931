// Tables in a document on pages (one the page-layout editor hosts) keep within the width they
// are formatted for, with the fixed font (10 pixels a character) and the table's default lengths
// (padding 1, cell spacing 2, border spacing 2, no borders: F = 4 + 2 x (columns - 1)); in a
// plain document they keep growing to their content and their wanted widths.
#include <ostream>
#include <string>
#include <vector>

#include "tests/tables/table_samples.h"
#include "tests/tables/table_test_support.h"
#include "tests/viewer/nimbara_host_fake.h"

namespace zt::table_test {
namespace {

// A host document that the page-layout editor holds, its text as wide as its page, or a plain
// one.
class TPageDoc : public THostDoc {
 public:
  explicit TPageDoc(bool onPages) : onPages_(onPages) {}
  ~TPageDoc() override { Clear(); }
  IZTNimbaraInterface* GetNimbaraInterface() override { return onPages_ ? &host_ : nullptr; }
  Integer GetMaxTextWidth() override { return onPages_ ? width : 0; }

 private:
  bool onPages_;
  TCountingNimbaraHost host_;
};

// The cell's text as its lines show it, one string a line.
std::vector<std::string> ShownLines(TZTTableCellData& cell) {
  std::vector<std::string> lines;
  for (Integer i = 0; i < cell.DrawItems.Count(); ++i) {
    const TZTDrawLineInfo& d = *cell.DrawItems[i];
    if (cell.GetItemStyle(d.ItemNo) < 0) continue;
    const std::string piece = edit_test::Utf8(cell.GetItemTextW(d.ItemNo).substr(d.Offs - 1, d.Length));
    if (d.FromNewLine || lines.empty()) lines.emplace_back();
    lines.back() += piece;
  }
  return lines;
}

// Every line of the cell's text lies within the cell.
void ExpectLinesWithin(TZTTableCellData& cell) {
  for (Integer i = 0; i < cell.DrawItems.Count(); ++i) {
    const TZTDrawLineInfo& d = *cell.DrawItems[i];
    EXPECT_LE(d.Left + d.Width, cell.GetWidth()) << "drawing item " << i;
  }
}

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l;
  return all;
}

struct TPageWidthCase {
  const char* name;
  std::vector<std::u16string> texts;       // one a cell of a 1 x n table
  std::vector<TZTHTMLLength> bestWidths;   // 0: none
  Integer pageWidth, plainWidth;           // the table's width on pages and in a plain document
  std::vector<Integer> pageColumns;
};

void PrintTo(const TPageWidthCase& c, std::ostream* os) { *os << c.name; }

class TablePageWidth : public ::testing::TestWithParam<TPageWidthCase> {};

TEST_P(TablePageWidth, KeepsWithinThePageAndBreaksWordsInsideCells) {
  const TPageWidthCase& c = GetParam();
  for (bool onPages : {true, false}) {
    SCOPED_TRACE(onPages ? "on pages" : "plain");
    TPageDoc doc(onPages);
    doc.width = 200;
    const Integer cols = static_cast<Integer>(c.texts.size());
    TZTTableItemInfo& table = doc.AddTable(1, cols);
    for (Integer col = 0; col < cols; ++col) {
      SetText(*table.GetCells(0, col), c.texts[static_cast<std::size_t>(col)]);
      table.GetCells(0, col)->SetBestWidth(c.bestWidths[static_cast<std::size_t>(col)]);
    }
    doc.FormatAll();
    EXPECT_EQ(table.Fmt.FWidth, onPages ? c.pageWidth : c.plainWidth);
    if (!onPages) continue;
    EXPECT_EQ(table.Fmt.ColWidths.Values(), c.pageColumns);
    for (Integer col = 0; col < cols; ++col) {
      TZTTableCellData& cell = *table.GetCells(0, col);
      EXPECT_EQ(JoinedLines(ShownLines(cell)), edit_test::Utf8(c.texts[static_cast<std::size_t>(col)]));
      ExpectLinesWithin(cell);
    }
  }
}

const TPageWidthCase kPageWidthCases[] = {
    // Three words of 100 pixels: 8 + 6 + 300 wide in a plain document; on a page of 200 the
    // columns share 186 and each word breaks after six letters.
    {"LongWordsBreakInsideTheirCells", {u"aaaaaaaaaa", u"bbbbbbbbbb", u"cccccccccc"}, {0, 0, 0}, 200, 314, {62, 62, 62}},
    // Absolute columns wider than the page share it in their proportions.
    {"AbsoluteColumnsShareThePage", {u"a", u"b", u"c"}, {150, 75, 75}, 200, 314, {93, 47, 46}},
    // Columns whose words fit keep their widths; the room left goes to the one whose word does
    // not fit.
    {"ColumnsThatFitKeepTheirWidths", {u"aaaaaaaaaaaaaaaaaaaa", u"b", u"c"}, {30, 30, 30}, 200, 274, {126, 30, 30}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TablePageWidth, ::testing::ValuesIn(kPageWidthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A table inside a cell of a table on a page keeps within that cell, its words broken inside
// its own cells.
TEST(TablePageWidthNested, ANestedTableKeepsWithinItsCell) {
  TPageDoc doc(true);
  doc.width = 200;
  TZTTableItemInfo& outer = doc.AddTable(1, 2);
  SetText(*outer.GetCells(0, 1), u"bbbbbbbbbbbb");
  TZTTableCellData& holder = *outer.GetCells(0, 0);
  TZTTableItemInfo& inner = NestTable(holder, 1, 2);
  SetText(*inner.GetCells(0, 0), u"xxxxxxxxxxxxxxx");
  SetText(*inner.GetCells(0, 1), u"yyyyyyyyyyyyyyy");
  doc.FormatAll();
  EXPECT_EQ(outer.Fmt.FWidth, 200);
  EXPECT_LE(inner.Fmt.FWidth, holder.GetWidth());
  for (Integer col = 0; col < 2; ++col) {
    SCOPED_TRACE(col);
    ExpectLinesWithin(*inner.GetCells(0, col));
    EXPECT_EQ(JoinedLines(ShownLines(*inner.GetCells(0, col))), col == 0 ? "xxxxxxxxxxxxxxx" : "yyyyyyyyyyyyyyy");
  }
  ExpectLinesWithin(*outer.GetCells(0, 1));
}

}  // namespace
}  // namespace zt::table_test
