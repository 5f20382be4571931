// Tables printed over several pages: every page's part repeats the heading rows and takes the
// body rows that fit, rows with a page break open a new part, a table whose first rows do not
// fit below other text starts on the next page, a table of heading rows only is not split, and
// a row taller than the room is cut between its cells' lines, each cell going on where it
// stopped.
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/codepage.h"
#include "tables/table_item.h"
#include "tables/table_print_info.h"
#include "tests/tables/table_test_support.h"
#include "tests/viewer/print_support.h"

namespace zt::test {
namespace {

using platform::Integer;
using table_test::TTableStyle;

class TablePrintSplit : public PrintTestBase<TTableStyle> {
 public:
  TZTTableItemInfo& AddTable(Integer rows, Integer cols, Integer headingRows) {
    auto table = std::make_unique<TZTTableItemInfo>(rows, cols, source->ZTData);
    TZTTableItemInfo* raw = table.get();
    raw->ParaNo = 0;
    raw->SetHeadingRowCount(headingRows);
    for (Integer r = 0; r < rows; ++r)
      for (Integer c = 0; c < cols; ++c)
        table_test::SetText(*raw->GetCells(r, c), (r < headingRows ? u"H" : u"R") + std::u16string(1, u'a' + c));
    source->ZTData->AddItem(u"", std::move(table));
    return *raw;
  }
  void Lines(Integer count) {
    for (Integer l = 0; l < count; ++l) source->AddNL(u"line", 0, 0);
  }
  // The printing drawing item of the table (the only one in the document).
  TZTTablePrintInfo* Info() {
    for (Integer i = 0; i < data().DrawItems.Count(); ++i)
      if (auto* info = dynamic_cast<TZTTablePrintInfo*>(data().DrawItems[i])) return info;
    return nullptr;
  }
  // The table's parts, "first-last" body rows each: "2-14 | 15-27 | ...".
  std::string Parts() {
    std::string out;
    TZTTablePrintInfo* info = Info();
    for (Integer p = 0; info && p < info->PartCount(); ++p) {
      const TZTTablePrintPart& part = *info->TablePart(p);
      const Integer n = part.FRowIndices.Count();
      if (!out.empty()) out += " | ";
      out += std::to_string(part.FRowIndices[0]) + "-" + std::to_string(part.FRowIndices[n - 2]);
    }
    return out;
  }
  // A cell of `lines` one-line paragraphs "L1", "L2", ... (16 pixels each). Cells print their
  // screen layout: the source is laid out as shown.
  void TallCell(TZTTableItemInfo& table, Integer row, Integer col, Integer lines) {
    TZTTableCellData& cell = *table.GetCells(row, col);
    cell.Clear();
    for (Integer l = 1; l <= lines; ++l) cell.AddNL(u"L" + platform::UTF8ToUTF16(std::to_string(l)), 0, 0);
    source->SetBounds(0, 0, 400, 300);
    source->Format();
  }
  // Every part: its body rows, the top and bottom cut lines and its height,
  // "1-2 /0,2 h=260 | 2-3 0,2/ h=140".
  std::string Cuts() {
    std::string out;
    TZTTablePrintInfo* info = Info();
    auto line = [](const TZTIntegerList* l) {
      std::string s;
      for (Integer c = 0; l && c < l->Count(); ++c) s += (c ? "," : "") + std::to_string((*l)[c]);
      return s;
    };
    for (Integer p = 0; info && p < info->PartCount(); ++p) {
      const TZTTablePrintPart& part = *info->TablePart(p);
      const Integer n = part.FRowIndices.Count();
      if (!out.empty()) out += " | ";
      out += std::to_string(part.FRowIndices[0]) + "-" + std::to_string(part.FRowIndices[n - 2]) + " " +
             line(part.FTableTopCutLine.get()) + "/" + line(part.FTableBottomCutLine.get()) +
             " h=" + std::to_string(part.Height);
    }
    return out;
  }
  Integer RowHeight(Integer row) {
    const TZTIntegerList& starts = Info()->Fmt.RowStarts;
    return starts[row + 1] - starts[row];
  }
};

TEST_F(TablePrintSplit, EveryPageRepeatsTheHeadingRowsAndTakesTheRowsThatFit) {
  AddTable(42, 2, 2);
  const Integer pages = Paginate();
  TZTTablePrintInfo* info = Info();
  ASSERT_NE(info, nullptr);
  ASSERT_GT(pages, 2);
  ASSERT_EQ(info->PartCount(), pages);
  EXPECT_EQ(info->FHeadingRowCount, 2);
  const Integer maxHeight = 260;
  Integer next = 2;
  for (Integer p = 0; p < info->PartCount(); ++p) {
    const TZTTablePrintPart& part = *info->TablePart(p);
    const Integer n = part.FRowIndices.Count() - 1;
    SCOPED_TRACE("part " + std::to_string(p));
    // Body rows follow on from the previous part, below the heading rows.
    EXPECT_EQ(part.FRowIndices[0], next);
    EXPECT_EQ(part.FRowStarts[0], info->Fmt.RowStarts[2]);
    EXPECT_EQ(part.FHeadingHeight, info->Fmt.RowStarts[2]);
    next = part.FRowIndices[n];
    // The part fits on its page, and one more row would not.
    EXPECT_LE(part.Height, maxHeight);
    if (next < 42) EXPECT_GT(part.Height + RowHeight(next), maxHeight);
    // Page p + 1 opens with the part; its soft page break is the part's first body row.
    Integer item = -1, offs = -1, extra = -1;
    print->GetFirstItemOnPageEx(p + 1, item, offs, extra);
    EXPECT_EQ(item, 0);
    EXPECT_EQ(extra, part.FRowIndices[0]);
  }
  EXPECT_EQ(next, 42);
}

TEST_F(TablePrintSplit, TheFirstPartStartsBelowTextWhenItsFirstRowsFit) {
  Lines(10);
  AddTable(30, 2, 1);
  Lines(1);
  const Integer pages = Paginate();
  TZTTablePrintInfo* info = Info();
  ASSERT_NE(info, nullptr);
  ASSERT_GE(pages, 2);
  Integer first = -1, last = -1, part = -1;
  // Page 1: the ten lines and the table's first part; page 2 opens with its second part.
  data().GetDrawItemsRange(1, first, last, part);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 10);
  EXPECT_EQ(part, -1);
  data().GetDrawItemsRange(2, first, last, part);
  EXPECT_EQ(first, 10);
  EXPECT_EQ(part, 1);
  // The first part fills the room below the lines: 260 less 10 lines of 16.
  EXPECT_LE(info->TablePart(0)->Height, 260 - 160);
  EXPECT_GT(info->TablePart(0)->Height + RowHeight(info->TablePart(1)->FRowIndices[0]), 260 - 160);
  // The line after the table is on the last page, after the table's last part.
  data().GetDrawItemsRange(pages, first, last, part);
  EXPECT_EQ(last, 11);
  EXPECT_EQ(Parts().substr(0, 2), "1-");
}

TEST_F(TablePrintSplit, ATableWhoseFirstRowsDoNotFitStartsOnTheNextPage) {
  Lines(16);  // 16 lines of 16 pixels: 4 pixels left
  AddTable(5, 2, 1);
  ASSERT_EQ(Paginate(), 2);
  Integer first = -1, last = -1, part = -1;
  data().GetDrawItemsRange(1, first, last, part);
  EXPECT_EQ(last, 15);
  data().GetDrawItemsRange(2, first, last, part);
  EXPECT_EQ(first, 16);
  // The table opens page 2 as its first part.
  EXPECT_EQ(part, 0);
  EXPECT_EQ(Parts(), "1-4");
}

TEST_F(TablePrintSplit, ARowWithAPageBreakOpensANewPart) {
  TZTTableItemInfo& table = AddTable(8, 1, 1);
  table.Rows()[5]->SetPageBreakBefore(true);
  ASSERT_EQ(Paginate(), 2);
  EXPECT_EQ(Parts(), "1-4 | 5-7");
}

TEST_F(TablePrintSplit, ATableOfHeadingRowsOnlyIsNotSplit) {
  AddTable(3, 2, 3);
  ASSERT_EQ(Paginate(), 1);
  EXPECT_EQ(Info()->PartCount(), 0);
  EXPECT_FALSE(Info()->InitSplit(Info()->sad));
}

TEST_F(TablePrintSplit, ARowTallerThanThePageIsCutBetweenItsCellsLines) {
  TZTTableItemInfo& table = AddTable(4, 2, 1);
  TallCell(table, 2, 0, 40);  // 640 pixels of lines in a page of 260
  const Integer pages = Paginate();
  TZTTablePrintInfo* info = Info();
  ASSERT_NE(info, nullptr);
  const Integer lineHeight = 16;
  const Integer heading = info->Fmt.RowStarts[1];
  // Row 1 and the first slice of row 2 fill page 1; the cut cell goes on over the next pages
  // while its neighbour, finished on page 1, shows nothing more; row 3 follows its last slice.
  ASSERT_EQ(pages, 3) << Cuts();
  EXPECT_EQ(Cuts(), "1-2 /2,0 h=260 | 2-2 2,0/3,0 h=260 | 2-3 3,0/ h=" + std::to_string(info->TablePart(2)->Height));
  // The slices of the cell cover its lines once each, in order, each ending at a line's end.
  const Integer slot = 2 * 2 + 0;
  ASSERT_EQ(info->FCellPageStarts[slot].size(), 3u);
  const Integer s2 = info->CellPageStart(slot, 2), s3 = info->CellPageStart(slot, 3);
  const Integer pitch = RowHeight(2) - info->Fmt.RowHeights[2];  // padding, borders and spacing
  ASSERT_EQ(heading, 22);
  ASSERT_EQ(pitch, 4);
  // Page 1: below the heading row and row 1 (16 + 4), 13 whole lines of the 214 pixels left.
  EXPECT_EQ(s2, 13 * lineHeight);
  // Page 2: 14 whole lines of the 234 pixels below the heading row.
  EXPECT_EQ(s3 - s2, 14 * lineHeight);
  EXPECT_EQ(info->TablePart(1)->FRowStarts[0], heading);
  // Page 3: the last 13 lines, then row 3.
  EXPECT_EQ(info->TablePart(2)->FRowStarts[1] - heading, 13 * lineHeight + pitch);
  // Every part still fits its page.
  for (Integer p = 0; p < info->PartCount(); ++p) EXPECT_LE(info->TablePart(p)->Height, 260);
}

TEST_F(TablePrintSplit, TheCellsPageOfAPositionGivesThePartAndThePage) {
  Lines(3);
  TZTTableItemInfo& table = AddTable(3, 2, 1);
  TallCell(table, 1, 1, 40);
  // Page 1 holds 11 of its 40 lines below three lines and the heading row, pages 2 and 3
  // 14 each, page 4 the last one and row 2.
  const Integer pages = Paginate();
  ASSERT_EQ(pages, 4) << Cuts();
  TZTTablePrintInfo* info = Info();
  ASSERT_NE(info, nullptr);
  TZTTableCellData* cell = table.GetCells(1, 1);
  const Integer s2 = info->CellPageStart(1 * 2 + 1, 2), s3 = info->CellPageStart(1 * 2 + 1, 3);
  ASSERT_EQ(s2, 11 * 16);
  ASSERT_EQ(s3, 25 * 16);
  // Line k (item k - 1) of the cell lies at (k - 1) x 16 from its content's top.
  auto partOfLine = [&](Integer y) { return info->GetPartNo(cell, y / 16, 0); };
  EXPECT_EQ(partOfLine(0), 0);
  EXPECT_EQ(partOfLine(s2 - 16), 0);
  EXPECT_EQ(partOfLine(s2), 1);
  EXPECT_EQ(partOfLine(s3), 2);
  EXPECT_EQ(info->GetPartNo(table.GetCells(0, 0), 0, 0), 0);  // a heading cell: the first part
  EXPECT_EQ(partOfLine(39 * 16), 3);
  EXPECT_EQ(info->GetPartNo(table.GetCells(2, 0), 0, 0), 3);  // the row after the cut row
  EXPECT_EQ(info->GetPartNo(source->ZTData, 0, 0), -1);
  // The table starts on page 1 below the lines: part p is on page p + 1.
  EXPECT_EQ(print->GetPageNo(cell, s2 / 16, 0), 2);
  EXPECT_EQ(print->GetPageNo(cell, s3 / 16, 0), 3);
  EXPECT_EQ(print->GetPageNo(cell, 0, 0), 1);
  EXPECT_EQ(print->GetPageNo(table.GetCells(1, 0), 0, 0), 1);  // the neighbour finished on page 1
  // The position before the table is on its first page (not on a page it goes on to), the
  // one after it on its last.
  EXPECT_EQ(print->GetPageNo(source->ZTData, 3, 0), 1);
  EXPECT_EQ(print->GetPageNo(source->ZTData, 3, 1), 4);
  print->MinPrintedItemNo = 3;
  EXPECT_EQ(print->FirstPageNo(), 1);
}

TEST_F(TablePrintSplit, ATallFirstRowStartsBelowTextWhenItsFirstLinesFit) {
  Lines(10);  // 100 pixels left
  TZTTableItemInfo& table = AddTable(3, 1, 1);
  TallCell(table, 1, 0, 30);
  ASSERT_EQ(Paginate(), 3);
  Integer first = -1, last = -1, part = -1;
  data().GetDrawItemsRange(1, first, last, part);
  EXPECT_EQ(last, 10);  // the table's first part is on page 1
  EXPECT_EQ(Cuts().substr(0, 10), "1-1 /2 h=1");
  EXPECT_LE(Info()->TablePart(0)->Height, 260 - 160);
}

TEST_F(TablePrintSplit, ARowReachedByACellFromAboveIsNotCut) {
  TZTTableItemInfo& table = AddTable(4, 2, 1);
  TallCell(table, 2, 0, 40);
  table.MergeCells(1, 1, 1, 2, true);  // column 1 of rows 1 and 2 is one cell
  Paginate();
  // The tall row goes whole on a part of its own, running past the page's bottom.
  EXPECT_EQ(Parts(), "1-1 | 2-2 | 3-3");
  EXPECT_GT(Info()->TablePart(1)->Height, 260);
  EXPECT_EQ(Info()->TablePart(1)->FTableTopCutLine, nullptr);
}

}  // namespace
}  // namespace zt::test
