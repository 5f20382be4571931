// The footnotes a printed table references from its cells, nested tables included: a table that
// fits on its page takes them onto it; adding them to a page's list takes their heights and one
// separator from the room, removing them gives the room back, and counting them takes the room
// without touching the list. A table split over pages prints each footnote at the bottom of the
// page that shows its reference, and the rows there leave it its room: a body row on a later
// page, a cut row whose footnote goes on with the cut, a part built again when a footnote met
// late takes room that rows before it filled, and a first row refused because its footnote
// does not fit.
#include <gtest/gtest.h>

#include "tests/tables/table_print_support.h"
#include "tests/tables/table_samples.h"
#include "viewer/note_printing.h"

namespace zt::test {
namespace {

class TablePrintFootnotes : public TablePrintTest {
 public:
  // One entry a page: its drawing items and the numbers of its footnotes, "d0-1 f1 | d1-1 f2".
  std::string Pages() {
    std::string out;
    for (Integer p = 1; p <= data().PageCount(); ++p) {
      Integer first = -1, last = -1, part = -1;
      data().GetDrawItemsRange(p, first, last, part);
      if (!out.empty()) out += " | ";
      out += "d" + std::to_string(first) + "-" + std::to_string(last);
      const TZTFootnoteRefList& notes = data().Pages().Items(p - 1).FootnoteZTDataList;
      for (Integer k = 0; k < notes.Count(); ++k) out += (k ? " " : " f") + std::to_string(notes[k]->Footnote->Counter);
    }
    return out;
  }
  TZTFootnotePtblZTData* Doc(TZTFootnoteItemInfo* note) { return print->PrintableViewer().GetFootnoteZTData(note); }
  // The room the footnotes of page p take: their heights and the separator.
  Integer NotesRoom(Integer p) {
    return FootnotesHeight(data().Pages().Items(p - 1).FootnoteZTDataList, print->PrintableViewer().NoteSeparatorHeight());
  }
  // A cell of `lines` one-line paragraphs "L1", "L2", ... with a footnote of noteLines lines
  // at the end of line noteAt.
  TZTFootnoteItemInfo* TallCellWithFootnote(TZTTableItemInfo& table, Integer row, Integer col, Integer lines,
                                            Integer noteAt, Integer noteLines) {
    TZTTableCellData& cell = *table.GetCells(row, col);
    cell.Clear();
    TZTFootnoteItemInfo* note = nullptr;
    for (Integer l = 1; l <= lines; ++l) {
      cell.AddNL(u"L" + platform::UTF8ToUTF16(std::to_string(l)), 0, 0);
      if (l == noteAt) note = Footnote(cell, noteLines);
    }
    return note;
  }
  // The line of the cell's drawing item that references note (1-based as TallCellWithFootnote
  // numbers them), and the cell page that shows it.
  Integer CellPageOf(TCellPtblZTData& doc, TZTFootnoteItemInfo* note) {
    for (Integer d = 0; d < doc.DrawItems.Count(); ++d)
      if (doc.GetItem(doc.DrawItems[d]->ItemNo) == note) {
        Integer page = 1;
        while (page < doc.PageCount() && doc.Pages().Items(page).StartDrawItemNo <= d) ++page;
        return page;
      }
    return -1;
  }
};

TEST_F(TablePrintFootnotes, CellFootnotesTakeAndGiveBackTheirRoom) {
  source->AddNL(u"before", 0, 0);
  auto table = std::make_unique<TZTTableItemInfo>(2, 1, source->ZTData);
  table->ParaNo = 0;
  TZTTableItemInfo& t = *table;
  source->ZTData->AddItem(u"", std::move(table));
  TZTTableCellData& first = *t.GetCells(0, 0);
  table_test::SetText(first, u"a");
  TZTFootnoteItemInfo* a = Footnote(first, 1);
  // The second cell holds a table whose cell holds the other footnote.
  TZTTableItemInfo& n = table_test::NestTable(*t.GetCells(1, 0), 1, 1);
  table_test::SetText(*n.GetCells(0, 0), u"b");
  TZTFootnoteItemInfo* b = Footnote(*n.GetCells(0, 0), 2);
  source->SetBounds(0, 0, 400, 300);
  source->Format();
  ASSERT_GE(Paginate(), 1);

  TCustomPrintableZT& viewer = print->PrintableViewer();
  TZTFootnotePtblZTData* da = viewer.GetFootnoteZTData(a);
  TZTFootnotePtblZTData* db = viewer.GetFootnoteZTData(b);
  ASSERT_TRUE(da && db);
  ASSERT_GT(da->Height, 0);
  EXPECT_GT(db->Height, da->Height);
  TZTTablePrintInfo* info = Info();
  ASSERT_NE(info, nullptr);
  const Integer separator = viewer.NoteSeparatorHeight();
  EXPECT_EQ(separator, 10);

  // The table fits on the page with them: its footnotes print there.
  ASSERT_EQ(data().PageCount(), 1);
  const TZTFootnoteRefList& onPage = data().Pages().Items(0).FootnoteZTDataList;
  ASSERT_EQ(onPage.Count(), 2);
  EXPECT_EQ(onPage[0], da);
  EXPECT_EQ(onPage[1], db);
  EXPECT_EQ(db->Top + db->Height, 300 - 20);
  // Each reference is placed by the printing document of its cell (the nested cell's own).
  EXPECT_EQ(da->FootnoteItemZTData, info->CellDoc(0, 0));
  ASSERT_NE(db->FootnoteItemZTData, nullptr);
  EXPECT_EQ(db->FootnoteItemZTData->GetSourceData(), n.GetCells(0, 0));

  TZTFootnoteRefList list;
  Integer room = 200;
  info->AddAllFootnotes(&data(), list, room, true);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(room, 200 - separator - da->Height - db->Height);
  // Once on the page, they are not counted again.
  info->AddAllFootnotes(&data(), list, room, true);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(room, 200 - separator - da->Height - db->Height);
  Integer counted = 100;
  bool hasFootnotes = true;
  info->DecHeightByFootnotes(&data(), list, counted, hasFootnotes);
  EXPECT_EQ(counted, 100);
  info->RemoveAllFootnotes(&data(), list, room, true);
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(room, 200);

  // Counting leaves the list alone and takes the separator once.
  hasFootnotes = false;
  info->DecHeightByFootnotes(&data(), list, counted, hasFootnotes);
  EXPECT_TRUE(hasFootnotes);
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(counted, 100 - separator - da->Height - db->Height);
  // Without changing the height they only join the list.
  info->AddAllFootnotes(&data(), list, room, false);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(room, 200);
}

// A cell cut over pages that holds a table cut with it: taking back the cell's last page takes
// back the nested table's part that opened it, and the part's footnotes leave that page's list.
TEST_F(TablePrintFootnotes, TakingBackACellsPageTakesTheNestedTablesFootnotesOffThePage) {
  auto table = std::make_unique<TZTTableItemInfo>(1, 1, source->ZTData);
  table->ParaNo = 0;
  TZTTableItemInfo& t = *table;
  source->ZTData->AddItem(u"", std::move(table));
  TZTTableItemInfo& n = table_test::NestTable(*t.GetCells(0, 0), 1, 1);
  TZTFootnoteItemInfo* note = TallCellWithFootnote(n, 0, 0, 30, 30, 1);
  source->SetBounds(0, 0, 400, 300);
  source->Format();
  const Integer pages = Paginate();
  ASSERT_GE(pages, 2);
  TCellPtblZTData* doc = Info()->CellDoc(0, 0);
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->CurPageNo, pages);
  auto* inner = dynamic_cast<TZTMultiDrawItemInfo*>(doc->DrawItems[0]);
  ASSERT_NE(inner, nullptr);
  const Integer parts = inner->PartCount();
  ASSERT_GE(parts, 2);
  // The footnote is referenced from the last part, on the last page.
  TZTFootnoteRefList list = data().Pages().Items(pages - 1).FootnoteZTDataList;
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], Doc(note));
  Integer released = 0;
  doc->UnformatLastPage(list, released, false);
  EXPECT_EQ(doc->CurPageNo, pages - 1);
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(inner->Part(parts - 1), nullptr);  // its last part is to be built again
}

TEST_F(TablePrintFootnotes, AFootnoteInABodyRowPrintsOnThePageOfItsRowNumberedThere) {
  style.SetFootnotePageReset(true);
  source->AddNL(u"text", 0, 0);
  TZTFootnoteItemInfo* first = Footnote(*source->ZTData, 1);
  TZTTableItemInfo& table = AddTable(30, 2, 1);
  TZTFootnoteItemInfo* inCell = Footnote(*table.GetCells(17, 1), 2);
  ASSERT_EQ(Paginate(), 3) << Cuts();
  // Rows of 20 pixels below a heading row of 22. Page 1: the line and the heading row and
  // rows 1-9 in 218 pixels above the first footnote (26); page 2 the heading row and rows 10-18
  // in 218 above the cell's footnote (42); page 3 the 11 rows left in 260.
  EXPECT_EQ(Pages(), "d0-2 f1 | d2-2 f2 | d2-2");
  EXPECT_EQ(Parts(), "1-9 | 10-18 | 19-29");
  const Integer room2 = 260 - NotesRoom(2);
  ASSERT_EQ(NotesRoom(2), 10 + 32);
  EXPECT_LE(Info()->TablePart(1)->Height, room2);
  EXPECT_GT(Info()->TablePart(1)->Height + RowHeight(21), room2);
  EXPECT_EQ(NotesRoom(3), 0);
  // The reference prints its number on page 2, measured in its cell's printing document.
  TZTFootnotePtblZTData* doc = Doc(inCell);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Doc(first)->IndexOnPage, 1);
  EXPECT_EQ(doc->IndexOnPage, 1);
  EXPECT_EQ(doc->GetNoteText(), u"1");
  TCellPtblZTData* cell = Info()->CellDoc(17, 1);
  ASSERT_EQ(doc->FootnoteItemZTData, cell);
  EXPECT_EQ(inCell->GetTextForPrinting(cell, cell->DrawItems[doc->FootnoteDItemNo]), u"1");
  EXPECT_EQ(doc->Top + doc->Height, 300 - 20);
  EXPECT_EQ(print->GetPageNo(table.GetCells(17, 1), 0, 0), 2);
}

TEST_F(TablePrintFootnotes, AFootnoteGoesOnWithTheCutOfItsRow) {
  TZTTableItemInfo& table = AddTable(4, 2, 1);
  // Line 13 is the last that fits on page 1 without its footnote; with it (26 pixels) it goes
  // on to page 2 with the lines after it, and the footnote with it.
  TZTFootnoteItemInfo* note = TallCellWithFootnote(table, 2, 0, 40, 13, 1);
  // 12 + 13 + 14 lines, then the last line and row 3.
  ASSERT_EQ(Paginate(), 4) << Cuts();
  EXPECT_EQ(Pages(), "d0-0 | d0-0 f1 | d0-0 | d0-0");
  TCellPtblZTData* doc = Info()->CellDoc(2, 0);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(CellPageOf(*doc, note), 2);
  EXPECT_EQ(doc->Pages().Items(1).StartDrawItemNo, 12);
  // Page 2 holds 13 lines instead of 14 above the footnote (234 - 26 = 208): 14 drawing items
  // with the reference's.
  EXPECT_EQ(doc->Pages().Items(2).StartDrawItemNo - doc->Pages().Items(1).StartDrawItemNo, 14);
  for (Integer p = 0; p < Info()->PartCount(); ++p)
    EXPECT_LE(Info()->TablePart(p)->Height, 260 - NotesRoom(p + 1)) << p;
  // Every line of the cell is on exactly one page (no line is lost or printed twice).
  EXPECT_EQ(doc->Pages().Items(0).StartDrawItemNo, 0);
  EXPECT_TRUE(doc->Finished());
}

TEST_F(TablePrintFootnotes, ARowWhoseFootnoteTakesTheRoomOfCellsBeforeItIsBuiltAgain) {
  TZTTableItemInfo& table = AddTable(4, 2, 1);
  TallCell(table, 2, 0, 40);
  // The neighbour of the tall cell references a footnote of 3 lines (58 pixels with the
  // separator): the tall cell, laid out first into the whole room, must make room for it.
  TZTFootnoteItemInfo* note = Footnote(*table.GetCells(2, 1), 3);
  // 9 + 14 + 14 lines, then the last 3 and row 3.
  ASSERT_EQ(Paginate(), 4) << Cuts();
  EXPECT_EQ(Pages(), "d0-0 f1 | d0-0 | d0-0 | d0-0");
  ASSERT_EQ(NotesRoom(1), 58);
  TCellPtblZTData* doc = Info()->CellDoc(2, 0);
  ASSERT_NE(doc, nullptr);
  // 214 - 58 = 156 pixels: 9 lines instead of 13.
  EXPECT_EQ(doc->Pages().Items(1).StartDrawItemNo, 9);
  EXPECT_LE(Info()->TablePart(0)->Height, 260 - 58);
  EXPECT_EQ(Doc(note)->FootnoteItemZTData, Info()->CellDoc(2, 1));
  for (Integer p = 1; p < Info()->PartCount(); ++p) EXPECT_LE(Info()->TablePart(p)->Height, 260);
}

TEST_F(TablePrintFootnotes, AFirstRowWhoseFootnoteDoesNotFitBelowTextOpensTheNextPage) {
  Lines(12);  // 68 pixels left: the heading row and two one-line rows fit, not with 58 of footnote
  TZTTableItemInfo& table = AddTable(3, 1, 1);
  TZTFootnoteItemInfo* note = Footnote(*table.GetCells(1, 0), 3);
  ASSERT_EQ(Paginate(), 2) << Cuts();
  EXPECT_EQ(Pages(), "d0-11 | d12-12 f1");
  EXPECT_EQ(Parts(), "1-2");
  TZTTablePrintInfo* info = Info();
  // The first body row fits below the lines only without its footnote.
  bool hasFootnotes = false;
  ASSERT_TRUE(info->InitSplit(info->sad));
  EXPECT_TRUE(info->CanSplitFirst(68, info->sad, false, hasFootnotes, false));
  EXPECT_FALSE(info->CanSplitFirst(68, info->sad, false, hasFootnotes, true));
  EXPECT_TRUE(info->CanSplitFirst(68 + 58, info->sad, false, hasFootnotes, true));
  EXPECT_TRUE(hasFootnotes);
  // The cell's own question: its first line with its footnote needs 16 + 58 pixels.
  TCellPtblZTData* cell = info->CellDoc(1, 0);
  Integer height = 73;
  hasFootnotes = false;
  EXPECT_FALSE(cell->CanPlaceFirstPageHere(height, false, info->sad, hasFootnotes, true));
  height = 74;
  hasFootnotes = false;
  EXPECT_TRUE(cell->CanPlaceFirstPageHere(height, false, info->sad, hasFootnotes, true));
  EXPECT_EQ(height, 74 - 58);
  EXPECT_TRUE(hasFootnotes);
  height = 20;
  hasFootnotes = false;
  EXPECT_TRUE(cell->CanPlaceFirstPageHere(height, false, info->sad, hasFootnotes, false));
  EXPECT_FALSE(hasFootnotes);
  EXPECT_EQ(Doc(note)->Height, 48);
}

}  // namespace
}  // namespace zt::test
