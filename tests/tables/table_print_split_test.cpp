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
#include "tests/tables/table_print_support.h"
#include "viewer/cell_printable_data.h"

namespace zt::test {
namespace {

using platform::Integer;

class TablePrintSplit : public TablePrintTest {};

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
    if (next < 42) {
      EXPECT_GT(part.Height + RowHeight(next), maxHeight);
    }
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
  // The pages of the cell's printing document cover its lines once each, in order.
  TCellPtblZTData* doc = info->CellDoc(2, 0);
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->PageCount(), 3);
  const Integer s2 = lineHeight * doc->Pages().Items(1).StartDrawItemNo;
  const Integer s3 = lineHeight * doc->Pages().Items(2).StartDrawItemNo;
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
  TCellPtblZTData* doc = info->CellDoc(1, 1);
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->PageCount(), 4);
  const Integer s2 = 16 * doc->Pages().Items(1).StartDrawItemNo, s3 = 16 * doc->Pages().Items(2).StartDrawItemNo;
  ASSERT_EQ(s2, 11 * 16);
  ASSERT_EQ(s3, 25 * 16);
  // Line k (item k - 1) of the cell lies at (k - 1) x 16 from its content's top; positions at
  // the start of its text (offset 1).
  auto partOfLine = [&](Integer y) { return info->GetPartNo(cell, y / 16, 1); };
  EXPECT_EQ(partOfLine(0), 0);
  EXPECT_EQ(partOfLine(s2 - 16), 0);
  EXPECT_EQ(partOfLine(s2), 1);
  EXPECT_EQ(partOfLine(s3), 2);
  EXPECT_EQ(info->GetPartNo(table.GetCells(0, 0), 0, 0), 0);  // a heading cell: the first part
  EXPECT_EQ(partOfLine(39 * 16), 3);
  EXPECT_EQ(info->GetPartNo(table.GetCells(2, 0), 0, 0), 3);  // the row after the cut row
  EXPECT_EQ(info->GetPartNo(source->ZTData, 0, 0), -1);
  // The table starts on page 1 below the lines: part p is on page p + 1.
  EXPECT_EQ(print->GetPageNo(cell, s2 / 16, 1), 2);
  EXPECT_EQ(print->GetPageNo(cell, s3 / 16, 1), 3);
  EXPECT_EQ(print->GetPageNo(cell, 0, 1), 1);
  EXPECT_EQ(print->GetPageNo(table.GetCells(1, 0), 0, 1), 1);  // the neighbour finished on page 1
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

TEST_F(TablePrintSplit, ARowReachedByACellFromAboveIsCutToo) {
  TZTTableItemInfo& table = AddTable(4, 2, 1);
  TallCell(table, 2, 0, 40);
  table.MergeCells(1, 1, 1, 2, true);  // column 1 of rows 1 and 2 is one cell
  ASSERT_EQ(Paginate(), 3);
  // Rows 1 and 2 on page 1, the tall cell going on over pages 2 and 3, where row 3 follows it;
  // the merged cell finished on page 1 and shows nothing more.
  EXPECT_EQ(Cuts(), "1-2 /2,0 h=260 | 2-2 2,0/3,0 h=260 | 2-3 3,0/ h=" + std::to_string(Info()->TablePart(2)->Height));
  for (Integer p = 0; p < Info()->PartCount(); ++p) EXPECT_LE(Info()->TablePart(p)->Height, 260);
}

TEST_F(TablePrintSplit, ACellMergedAcrossRowsIsCutAndTheRowsItSpansFollowIt) {
  TZTTableItemInfo& table = AddTable(6, 2, 1);
  table.MergeCells(2, 0, 1, 3, true);  // column 0 of rows 2 to 4 is one cell
  TallCell(table, 2, 0, 40);
  ASSERT_EQ(Paginate(), 3);
  // Page 1: row 1 and the merged cell's first page beside rows 2 to 4; page 2 goes on with
  // it (rows 2 to 4 hold nothing else any more); page 3 shows its rest, then row 5.
  EXPECT_EQ(Cuts(), "1-4 /2,0 h=260 | 4-4 2,0/3,0 h=260 | 4-5 3,0/ h=" +
                        std::to_string(Info()->TablePart(2)->Height))
      << Cuts();
  EXPECT_EQ(CellPages(), "(2,0) 0,13,27");
  for (Integer p = 0; p < Info()->PartCount(); ++p) EXPECT_LE(Info()->TablePart(p)->Height, 260);
  // Positions in the merged cell: the part of each of its pages.
  TZTTableCellData* cell = table.GetCells(2, 0);
  EXPECT_EQ(Info()->GetPartNo(cell, 0, 1), 0);
  EXPECT_EQ(Info()->GetPartNo(cell, 13, 1), 1);
  EXPECT_EQ(Info()->GetPartNo(cell, 39, 1), 2);
  EXPECT_EQ(Info()->GetPartNo(table.GetCells(3, 1), 0, 1), 0);
  EXPECT_EQ(Info()->GetPartNo(table.GetCells(5, 1), 0, 1), 2);
}

TEST_F(TablePrintSplit, ARowThatCannotBeginOnThePageOpensTheNextPart) {
  TZTTableItemInfo& table = AddTable(8, 2, 1);
  // Row 5's cell keeps its 12 lines together: it cannot be cut where rows 1 to 4 leave room.
  TZTTableCellData& kept = *table.GetCells(5, 1);
  kept.Clear();
  std::u16string text;
  for (int w = 0; w < 12; ++w) text += (w ? u" " : u"") + std::u16string(9, u'k');
  style.ParaStyles()->Add()->SetOptions(TZTParaOptions{ztpaoKeepLinesTogether});
  kept.AddNL(text, 0, 1);
  TallCell(table, 4, 0, 5);
  ASSERT_EQ(Paginate(), 2);
  EXPECT_EQ(Cuts().substr(0, 8), "1-4 / h=") << Cuts();
  EXPECT_EQ(Info()->TablePart(1)->FRowIndices[0], 5);
  EXPECT_EQ(Info()->TablePart(1)->FTableTopCutLine, nullptr);
}

TEST_F(TablePrintSplit, ATableWhoseFirstBodyRowCannotBeginBelowTextStartsOnTheNextPage) {
  Lines(13);  // 52 pixels left: the heading row and 1 line of the body row's kept cell fit
  TZTTableItemInfo& table = AddTable(3, 1, 1);
  TZTTableCellData& kept = *table.GetCells(1, 0);
  kept.Clear();
  style.ParaStyles()->Add()->SetOptions(TZTParaOptions{ztpaoKeepWithNext});
  for (int l = 0; l < 4; ++l) kept.AddNL(u"kept", 0, 1);  // each paragraph kept with the next
  ASSERT_EQ(Paginate(), 2);
  TZTTablePrintInfo* info = Info();
  bool noFootnotes = false;
  EXPECT_FALSE(info->CanSplitFirst(52, info->sad, false, noFootnotes, false));
  Integer first = -1, last = -1, part = -1;
  data().GetDrawItemsRange(2, first, last, part);
  EXPECT_EQ(first, 13);
  EXPECT_EQ(part, 0);
  EXPECT_EQ(Parts(), "1-2");
}

TEST_F(TablePrintSplit, TheLastPartIsTakenBackWithTheCellPagesItFormatted) {
  TZTTableItemInfo& table = AddTable(4, 2, 1);
  TallCell(table, 2, 0, 40);
  ASSERT_EQ(Paginate(), 3);
  TZTTablePrintInfo* info = Info();
  const std::string cuts = Cuts();
  TCellPtblZTData* doc = info->CellDoc(2, 0);
  // Re-run the split by hand: parts 1 and 2, then take part 2 back and split it again.
  ASSERT_TRUE(info->InitSplit(info->sad));
  EXPECT_EQ(doc->CurPageNo, 0);
  Integer maxHeight = 260;
  TZTFootnoteRefList footnotes;
  ASSERT_TRUE(info->SplitAt(260, info->sad, true, footnotes, maxHeight, false));
  ASSERT_TRUE(info->SplitAt(260, info->sad, true, footnotes, maxHeight, false));
  EXPECT_EQ(doc->CurPageNo, 2);
  info->UnformatLastPage();
  EXPECT_EQ(doc->CurPageNo, 1);
  EXPECT_EQ(info->PartCount(), 2);  // part 1 and the placeholder
  ASSERT_TRUE(info->SplitAt(260, info->sad, true, footnotes, maxHeight, false));
  ASSERT_FALSE(info->SplitAt(260, info->sad, true, footnotes, maxHeight, false));
  EXPECT_EQ(Cuts(), cuts);
  // Taking back the first part forgets the pages of the cells that started in it.
  info->UnformatLastPage();
  info->UnformatLastPage();
  info->UnformatLastPage();
  EXPECT_EQ(doc->CurPageNo, 0);
  EXPECT_EQ(doc->PageCount(), 0);
}

TEST_F(TablePrintSplit, ACutCellTakesTheSoftPageBreaksOfThePagesItGoesOnTo) {
  Lines(3);
  TZTTableItemInfo& table = AddTable(5, 2, 1);
  TallCell(table, 2, 0, 40);
  table.Rows()[4]->SetPageBreakBefore(true);
  ASSERT_EQ(Paginate(), 5) << Cuts();
  // Pages 2 to 4 open with the cut cell going on; page 5 with row 4 after a page break.
  std::string complex;
  for (Integer p = 1; p <= 6; ++p) complex += data().IsComplexSoftPageBreak(p) ? "C" : "-";
  EXPECT_EQ(complex, "-CCC--");
  source->AssignSoftPageBreaks(data());
  // The document's own list has the plain page only: the table (item 3) from its row 4 on.
  const TZTSoftPageBreakList* own = source->ZTData->GetSoftPageBreaks();
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->size(), 1u);
  EXPECT_EQ((*own)[0].ItemNo, 3);
  EXPECT_EQ((*own)[0].ExtraData, 4);
  // The cut cell's list: where its pages 2 to 4 begin, before the text of their first lines.
  TZTTableCellData* cell = table.GetCells(2, 0);
  TCellPtblZTData* doc = Info()->CellDoc(2, 0);
  ASSERT_EQ(doc->PageCount(), 4);
  const TZTSoftPageBreakList* inCell = cell->GetSoftPageBreaks();
  ASSERT_NE(inCell, nullptr);
  ASSERT_EQ(inCell->size(), 3u);
  for (Integer k = 0; k < 3; ++k) {
    EXPECT_EQ((*inCell)[static_cast<std::size_t>(k)].ItemNo, doc->Pages().Items(k + 1).StartDrawItemNo);
    EXPECT_EQ((*inCell)[static_cast<std::size_t>(k)].Offset, 1);
  }
  EXPECT_EQ(table.GetCells(2, 1)->GetSoftPageBreaks(), nullptr);  // the neighbour finished on page 1
  // Clearing the document's breaks clears the cells' too.
  source->ClearSoftPageBreaks();
  EXPECT_EQ(cell->GetSoftPageBreaks(), nullptr);
}

}  // namespace
}  // namespace zt::test
