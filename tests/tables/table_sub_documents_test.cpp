// The table as a holder of documents: stepping from cell to cell, the cells enumerated and
// chosen as sub-documents and found under a point, the focus moving through their hyperlinks,
// hyperlink numbers across the document tree, and the item hooks that reach every cell.
#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/text_styles.h"
#include "layout/hyperlink_ids.h"
#include "layout/scroll_into_view.h"
#include "layout/selection.h"
#include "platform/ui/controls.h"
#include "tests/tables/table_paint_support.h"
#include "tests/tables/table_samples.h"
#include "tests/tables/table_test_support.h"

namespace zt::table_test {
namespace {

// Differs from the white of the test bitmaps and from the cell's 0x00FF00, so one pixel tells
// which layer of the printed background was painted last.
constexpr platform::TColor kYellowish = 0x40FFFF;

// A 3 x 3 table: "a b/1x2 ." above "d/2x1 e f" above ". h i".
TZTTableItemInfo& MergedThreeByThree(THostDoc& doc) {
  // The spans go to MergeCells as columns, then rows, the reverse of the "rows x cols" notation
  // above: (0, 1, 2, 1) widens the cell at row 0, column 1 over two columns, and (1, 0, 1, 2)
  // stretches the one at row 1, column 0 over two rows.
  TZTTableItemInfo& t = doc.AddTable(3, 3);
  NameCells(t);
  t.Rows().MergeCells(0, 1, 2, 1, true, false);
  t.Rows().MergeCells(1, 0, 1, 2, true, false);
  return t;
}

// One call of GetCellTo: the starting slot, the direction and the expected answer. newRow and
// newCol are compared only when found is true, so the zeros in the other cases are fillers.
struct TStepCase {
  Integer row, col;
  TZTCellDirection dir;
  bool found;
  Integer newRow, newCol;
};

TEST(TableCellTo, StepsToTheCellsAroundAndInOrder) {
  THostDoc doc;
  TZTTableItemInfo& t = MergedThreeByThree(doc);
  // A step that lands on a covered slot answers with the cell covering it: left from (2,1) meets
  // slot (2,0) and gives (1,0), up from (1,2) meets (0,2) and gives (0,1). Previous skips covered
  // slots instead, so from (2,1) it gives (1,2). Left and right run on into the neighbouring row,
  // while up and down stop at the edge: d already reaches the last row, so nothing lies below it.
  const TStepCase cases[] = {
      {0, 0, ztcdLeft, false, 0, 0},  {1, 1, ztcdLeft, true, 1, 0},  {2, 1, ztcdLeft, true, 1, 0},
      {1, 0, ztcdLeft, true, 0, 1},   {0, 1, ztcdUp, false, 0, 0},   {1, 2, ztcdUp, true, 0, 1},
      {0, 1, ztcdRight, true, 1, 0},  {2, 2, ztcdRight, false, 0, 0}, {1, 1, ztcdRight, true, 1, 2},
      {1, 0, ztcdDown, false, 0, 0},  {0, 0, ztcdDown, true, 1, 0},  {0, 1, ztcdDown, true, 1, 1},
      {0, 0, ztcdNext, true, 0, 1},   {0, 1, ztcdNext, true, 1, 0},  {2, 2, ztcdNext, false, 0, 0},
      {2, 1, ztcdPrev, true, 1, 2},   {1, 0, ztcdPrev, true, 0, 1},  {0, 0, ztcdPrev, false, 0, 0},
      {1, 1, ztcdDocTop, false, 0, 0}, {1, 1, ztcdDocBottom, false, 0, 0},
  };
  for (const TStepCase& c : cases) {
    Integer r = -1, col = -1;
    const bool found = t.GetCellTo(c.row, c.col, c.dir, r, col, true);
    EXPECT_EQ(found, c.found) << c.row << "," << c.col << " dir " << int(c.dir);
    if (found && c.found) {
      EXPECT_EQ(std::make_pair(r, col), std::make_pair(c.newRow, c.newCol)) << int(c.dir);
    }
  }
  Integer r = -1, col = -1;
  // Row 5 is outside the three rows, so the step finds no cell rather than taking the nearest one.
  EXPECT_FALSE(t.GetCellTo(5, 0, ztcdNext, r, col, true));
}

// The text of each sub-document met from `from` going on with `next`.
std::vector<std::string> Walk(TZTTableItemInfo& t, Integer from, Integer next) {
  std::vector<std::string> seen;
  // The position of the walk is kept here between calls: the first call sets it from `from`, and
  // each later one moves on from it until no cell is left.
  std::unique_ptr<TZTStoreSubZTData> store;
  for (platform::TPersistent* sub = t.GetSubZTData(store, from); sub; sub = t.GetSubZTData(store, next))
    seen.push_back(CellText(*dynamic_cast<TCustomZTData*>(sub)));
  return seen;
}

TEST(TableSubDocuments, EnumeratesTheCellsInRowAndColumnOrder) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(2, 2);
  NameCells(t);
  // The merge moves the text of the covered cell into the one that stays, as a second item, which
  // CellText shows as "b|d".
  t.Rows().MergeCells(0, 1, 1, 2, true, false);  // the right column is one cell
  EXPECT_EQ(Walk(t, ztdFirst, ztdNext), (std::vector<std::string>{"a", "b|d", "c"}));
  // The last slot is covered: the last cell holding its own slot answers.
  EXPECT_EQ(Walk(t, ztdLast, ztdPrev), (std::vector<std::string>{"c", "b|d", "a"}));
  std::unique_ptr<TZTStoreSubZTData> store;
  ASSERT_EQ(t.GetSubZTData(store, ztdLast), t.GetCells(1, 0));
  // The store has to name the slot of the cell that answered, (1,0), and not the covered corner
  // (1,1) where the search for the last cell begins; otherwise the next step would start from the
  // wrong place.
  auto* where = dynamic_cast<TZTTableStoreSubZTData*>(store.get());
  ASSERT_NE(where, nullptr);
  EXPECT_EQ(std::make_pair(where->Row, where->Col), std::make_pair(1, 0));

  // Chosen: the selection's corners (as their cells), else the chosen cell, else none. Its
  // position is kept, so that a search goes on from it to the cells after it.
  EXPECT_EQ(t.GetSubZTData(store, ztdChosenDown), nullptr);
  // A search that finds nothing also drops the position left by the ztdLast search above.
  EXPECT_EQ(store, nullptr);
  // With no selection the chosen cell answers. Going back from (1,0) in row order leads to (0,1),
  // the merged cell.
  t.ChosenCellRow = 1;
  t.ChosenCellCol = 0;
  EXPECT_EQ(t.GetSubZTData(store, ztdChosenUp), t.GetCells(1, 0));
  EXPECT_EQ(t.GetSubZTData(store, ztdPrev), t.GetCells(0, 1));
  // The selection is set by hand from (0,0) with offsets of one row and one column, so its far
  // corner is slot (1,1). That slot is covered, so ztdChosenUp gives the merged cell at (0,1), and
  // the next cell after it is (1,0). The chosen cell is still (1,0) here, which shows that a
  // selection goes before it.
  t.State.Include(zttsSelExists);
  t.FSelStartRow = t.FSelStartCol = 0;
  t.FSelRowOffs = t.FSelColOffs = 1;
  EXPECT_EQ(t.GetSubZTData(store, ztdChosenDown), t.GetCells(0, 0));
  EXPECT_EQ(t.GetSubZTData(store, ztdNext), t.GetCells(0, 1));
  EXPECT_EQ(t.GetSubZTData(store, ztdChosenUp), t.GetCells(0, 1));
  EXPECT_EQ(t.GetSubZTData(store, ztdNext), t.GetCells(1, 0));

  // After Reset the only slot holds no cell, so a search from either end must come back with null.
  TZTTableItemInfo& empty = doc.AddTable(1, 1);
  empty.Rows().Reset(0, 0);
  EXPECT_EQ(empty.GetSubZTData(store, ztdFirst), nullptr);
  EXPECT_EQ(empty.GetSubZTData(store, ztdLast), nullptr);
}

TEST(TableSubDocuments, ChoosingACellSelectsTheTableAndKeepsTheCellsSelection) {
  THostDoc doc;
  // This paragraph is item 0, which makes the table item 1; the selection bounds expected below
  // rest on that.
  doc.AddNL(u"before", 0, 0);
  TZTTableItemInfo& t = doc.AddTable(2, 2);
  NameCells(t);
  SetText(*t.GetCells(1, 0), u"longer");
  doc.FormatAll();
  TZTTableCellData& cell = *t.GetCells(1, 0);
  // Selects characters 2 to 4 of "longer" before the cell is chosen, to see that choosing it
  // leaves its own selection alone.
  SetSelectionBounds(cell, 0, 2, 0, 4);
  const TZTTableStoreSubZTData where(1, 0);
  t.ChooseSubZTData(&where);
  EXPECT_EQ(std::make_pair(t.ChosenCellRow, t.ChosenCellCol), std::make_pair(1, 0));
  Integer s = -1, so = -1, e = -1, eo = -1;
  GetSelectionBounds(doc, s, so, e, eo, true);
  // Both ends of the document's selection now lie at offset 1 of item 1, the table, while the
  // bounds inside the cell are still 2 and 4.
  EXPECT_EQ((std::vector<Integer>{s, so, e, eo}), (std::vector<Integer>{1, 1, 1, 1}));
  GetSelectionBounds(cell, s, so, e, eo, true);
  EXPECT_EQ((std::vector<Integer>{s, so, e, eo}), (std::vector<Integer>{0, 2, 0, 4}));

  t.CleanUpChosen();
  EXPECT_EQ(std::make_pair(t.ChosenCellRow, t.ChosenCellCol), std::make_pair(-1, -1));
  // Dropping the chosen cell also removes the selection inside it, not just the remembered row and
  // column.
  EXPECT_FALSE(SelectionExists(cell, false, false));
  // A chosen position off the grid is dropped.
  t.ChosenCellRow = 7;
  t.CleanUpChosen();
  EXPECT_EQ(t.ChosenCellRow, -1);
}

TEST(TableSubDocuments, FindsTheCellUnderAPoint) {
  THostDoc doc;
  doc.width = 200;
  TZTTableItemInfo& t = doc.AddTable(2, 2);
  t.SetCellHSpacing(10);
  NameCells(t);
  // The cell positions and Fmt.ColStarts read below come from formatting, so the spacing has to be
  // set before this call.
  doc.FormatAll();
  const TZTTableCellData& d = *t.GetCells(1, 1);
  EXPECT_EQ(t.GetSubZTDataAt(d.Left() + d.Width() / 2, d.Top() + d.Height() / 2, false), t.GetCells(1, 1));
  // In the spacing between the columns: no cell, unless the closest one is asked for.
  const Integer gap = t.Fmt.ColStarts[1] - 5;
  // The point lies halfway into the 10 pixels between the columns, at the height of row 1. The
  // closest cell is therefore looked for in that row, and (1,0) on the left is the answer.
  EXPECT_EQ(t.GetSubZTDataAt(gap, d.Top() + 2, false), nullptr);
  EXPECT_EQ(t.GetSubZTDataAt(gap, d.Top() + 2, true), t.GetCells(1, 0));
  EXPECT_EQ(t.GetSubZTDataAt(-5, -5, false), nullptr);
}

// ---- Focus and hyperlinks.

class TableLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    // Style 1 becomes a hyperlink style, so four links exist in document order: item 0, cells
    // (0,1) and (1,0) of the table, which is item 1, and item 2. Cells (0,0) and (1,1) keep plain
    // text and must be passed over.
    doc.sheet.TextStyles()->Items(1)->SetJump(true);
    doc.AddNL(u"first link", 1, 0);
    table = &doc.AddTable(2, 2);
    NameCells(*table);
    SetText(*table->GetCells(0, 1), u"link b", 1);
    SetText(*table->GetCells(1, 0), u"link c", 1);
    doc.AddNL(u"last link", 1, 0);
    doc.FormatAll();
  }
  THostDoc doc;
  TZTTableItemInfo* table = nullptr;
};

TEST_F(TableLinks, TheFocusVisitsTheCellsLinksThenLeaves) {
  TZTTableItemInfo& t = *table;
  platform::TPersistent* top = nullptr;
  Integer item = -1;
  // MoveFocus goes on from the focused cell, or from the end that suits the direction when none is
  // focused. It reports the document holding the link and the item's number inside it. Once the
  // links run out it returns false and resets the focused cell to -1, so that the holding document
  // can go on with its own items.
  ASSERT_TRUE(t.MoveFocus(true, top, item));
  EXPECT_EQ(top, t.GetCells(0, 1));
  EXPECT_EQ(item, 0);
  ASSERT_TRUE(t.MoveFocus(true, top, item));
  EXPECT_EQ(top, t.GetCells(1, 0));
  EXPECT_EQ(std::make_pair(t.FocusedCellRow, t.FocusedCellCol), std::make_pair(1, 0));
  EXPECT_FALSE(t.MoveFocus(true, top, item));
  EXPECT_EQ(t.FocusedCellRow, -1);
  // Backwards from the end.
  ASSERT_TRUE(t.MoveFocus(false, top, item));
  EXPECT_EQ(top, t.GetCells(1, 0));
  ASSERT_TRUE(t.MoveFocus(false, top, item));
  EXPECT_EQ(top, t.GetCells(0, 1));
  // The traversal below must enter the table with no cell focused; starting from item 0 it then
  // returns item 1, the table, and reports its first link, in cell (0,1).
  t.ClearFocus();
  EXPECT_EQ(t.FocusedCellRow, -1);

  // The document's own traversal goes through the table.
  EXPECT_EQ(GetNextFocusedItem(doc, 0, true, top, item), 1);
  EXPECT_EQ(top, t.GetCells(0, 1));
}

TEST_F(TableLinks, HyperlinksAreNumberedInDocumentOrderThroughTheCells) {
  TZTTableItemInfo& t = *table;
  EXPECT_EQ(doc.GetItem(0)->JumpID, 0);
  EXPECT_EQ(t.GetCells(0, 1)->GetItem(0)->JumpID, 1);
  EXPECT_EQ(t.GetCells(1, 0)->GetItem(0)->JumpID, 2);
  EXPECT_EQ(doc.GetItem(2)->JumpID, 3);
  // The holding document's count covers the two links inside the cells as well as its own two.
  EXPECT_EQ(doc.nJmps, 4);
  // The cells number from the holding document's first number.
  doc.FirstJumpNo = 10;
  doc.FormatAll();
  EXPECT_EQ(t.GetCells(1, 0)->FirstJumpNo, 10);
  TCustomZTFormattedData* where = nullptr;
  Integer itemNo = -1;
  // Counting from 10, the first link has number 10, the one in cell (0,1) has 11 and the one in
  // cell (1,0) has 12. The item number returned counts within that cell, not within the holding
  // document.
  GetJumpPointLocation(doc, 12, where, itemNo);
  EXPECT_EQ(where, t.GetCells(1, 0));
  EXPECT_EQ(itemNo, 0);
}

TEST_F(TableLinks, ACellThatTakesTheFocusTellsTheTableAndItsDocument) {
  TZTTableItemInfo& t = *table;
  // The focus is given to the cell directly. The news has to travel upwards: the table records the
  // cell's position, and the document records item 1, the table itself.
  t.GetCells(1, 0)->AdjustFocus(0, t.GetCells(1, 0), 0);
  EXPECT_EQ(std::make_pair(t.FocusedCellRow, t.FocusedCellCol), std::make_pair(1, 0));
  EXPECT_EQ(doc.FocusedItemNo, 1);
}

// An item that holds an embedded control of its own.
class TControlStub : public TZTRectItemInfo {
 public:
  // A negative style number marks an item that is not text.
  explicit TControlStub(platform::TPersistent* d) : TZTRectItemInfo(d) { StyleNo = -100; }
  bool OwnsControl(platform::TControl* c) const override { return c == control; }
  // Claims direct ownership of the control and leaves every other property to the base class.
  bool GetBoolValue(TZTItemBoolProperty p) const override {
    return p == ztbpImmediateControlOwner || TZTRectItemInfo::GetBoolValue(p);
  }
  platform::TControl* control = nullptr;
};

TEST(TableSubDocuments, FindsTheCellThatOwnsAControl) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(2, 2);
  platform::TControl control, other;
  auto stub = std::make_unique<TControlStub>(t.GetCells(1, 1));
  stub->control = &control;
  // The new cell already has an item 0, so the stub becomes item 1. It keeps only the address of
  // the control, which belongs to the test.
  t.GetCells(1, 1)->AddItem(u"", std::move(stub));
  Integer row = -1, col = -1, itemNo = -1;
  ASSERT_TRUE(t.GetCellWhichOwnsControl(&control, row, col, itemNo));
  EXPECT_EQ((std::vector<Integer>{row, col, itemNo}), (std::vector<Integer>{1, 1, 1}));
  EXPECT_TRUE(t.OwnsControl(&control));
  EXPECT_FALSE(t.OwnsControl(&other));
  platform::TPersistent* top = nullptr;
  Integer topItem = -1;
  // Besides reporting the cell and the item, this moves the cell's own focus to that item. For a
  // control the table does not own it returns false.
  ASSERT_TRUE(t.AdjustFocusToControl(&control, top, topItem));
  EXPECT_EQ(top, t.GetCells(1, 1));
  EXPECT_EQ(topItem, 1);
  EXPECT_EQ(t.GetCells(1, 1)->FocusedItemNo, 1);
  EXPECT_FALSE(t.AdjustFocusToControl(&other, top, topItem));
}

// ---- Heading rows and page breaks.

TEST(TableRowQuestions, HeadingRowsAndPageBreaks) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(4, 2);
  t.SetHeadingRowCount(2);
  EXPECT_TRUE(t.CanUseHeadingRowCount());
  // The merged cell crosses the border between the two heading rows and the body, so the headings
  // can't be split off. Having no heading rows at all gives the same answer.
  t.Rows().MergeCells(1, 0, 1, 2, true, false);  // row 1 reaches into row 2
  EXPECT_FALSE(t.CanUseHeadingRowCount());
  t.SetHeadingRowCount(0);
  EXPECT_FALSE(t.CanUseHeadingRowCount());

  THostDoc doc2;
  TZTTableItemInfo& p = doc2.AddTable(4, 1);
  p.SetHeadingRowCount(1);
  p.Rows()[0]->SetPageBreakBefore(true);
  // The arguments are the first and last row, with -1 for the table's own ends. A break before row
  // 0 doesn't count, since row 0 is a heading row.
  EXPECT_FALSE(p.HasRowPageBreaks(-1, -1));
  // The first row after the heading rows counts (row 1 here).
  p.Rows()[1]->SetPageBreakBefore(true);
  EXPECT_TRUE(p.HasRowPageBreaks(-1, -1));
  EXPECT_FALSE(p.HasRowPageBreaks(2, -1));
  EXPECT_TRUE(p.HasRowPageBreaks(0, 0));
  // A range that runs backwards, like one wholly past the last row, holds no breaks.
  EXPECT_FALSE(p.HasRowPageBreaks(3, 2));
  EXPECT_FALSE(p.HasRowPageBreaks(5, 9));
}

TEST(TableRowQuestions, SoftPageBreaksAreRowStarts) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(3, 1);
  doc.FormatAll();
  // Row numbers 0 to 2 have a start of their own; the row count, 3, and -1 both give the full
  // height of the table. Formatting must come first, as these values are read from the layout.
  EXPECT_EQ(t.GetSoftPageBreakDY(1), t.Fmt.RowStarts[1]);
  EXPECT_EQ(t.GetSoftPageBreakDY(3), t.Fmt.FHeight);
  EXPECT_EQ(t.GetSoftPageBreakDY(-1), t.Fmt.FHeight);
}

// ---- Item hooks.

TEST(TableItemHooks, AnswersItsCapabilities) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 1);
  for (TZTItemBoolProperty p :
       {ztbpDrawingChangesFont, ztbpCanSaveUnicode, ztbpAlwaysInText, ztbpHasSubZTData, ztbpNoHTML_P, ztbpFullWidth})
    EXPECT_TRUE(t.GetBoolValue(p)) << int(p);
  EXPECT_FALSE(t.GetBoolValueEx(ztbpPrintToBMP, &doc.sheet));
}

TEST(TableItemHooks, MovesToTheUndoListWithItsCellsAndBack) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(2, 2);
  NameCells(t);
  // The nested table shows whether the move goes down through the cells to the items they hold.
  TZTTableItemInfo& inner = NestTable(*t.GetCells(1, 1), 1, 1);
  platform::TObject undoItem;
  t.MovingToUndoList(0, &doc, &undoItem);
  EXPECT_EQ(t.Rows().FMainZTData, nullptr);
  EXPECT_EQ(t.GetCells(0, 1)->ContainerUndoItem, &undoItem);
  // While in the undo list a cell no longer knows its table; the undo item stands as its container
  // instead.
  EXPECT_EQ(t.GetCells(0, 1)->GetTable(), nullptr);
  // The items of the cells went with them.
  EXPECT_EQ(inner.Rows().FMainZTData, nullptr);

  t.MovingFromUndoList(0, &doc);
  EXPECT_EQ(t.Rows().FMainZTData, &doc);
  EXPECT_EQ(t.GetCells(0, 1)->ContainerUndoItem, nullptr);
  // Coming back, the inner table is linked to the cell that holds it and not to the root document.
  EXPECT_EQ(inner.Rows().FMainZTData, t.GetCells(1, 1));
  ExpectSoundGrid(t);
  EXPECT_EQ(Dump(t.Rows()), (std::vector<std::string>{"a b", "c #"}));
}

TEST(TableItemHooks, HidingForgetsTheLayout) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(2, 1);
  doc.FormatAll();
  // Proves that a layout with two rows existed, without which the zero after Hiding would say
  // nothing.
  ASSERT_EQ(t.Fmt.RowStarts.Count(), 2);
  t.Hiding();
  EXPECT_EQ(t.Fmt.RowStarts.Count(), 0);
}

TEST(TableItemHooks, StylesUsedInCellsAreKeptAndRenumbered) {
  THostDoc doc;
  doc.sheet.TextStyles()->Add()->SetSize(20);  // style 2
  // Styles 1 and 2 are made non-standard so that both may be considered for deletion. Only style 1
  // goes, because style 2 is used in a cell; it moves down to number 1, and the cell's item must
  // follow it. The size of 20 shows that it is the same style.
  for (Integer i = 1; i < 3; ++i) doc.sheet.TextStyles()->Items(i)->SetStandard(false);
  TZTTableItemInfo& t = doc.AddTable(1, 2);
  SetText(*t.GetCells(0, 0), u"two", 2);
  SetText(*t.GetCells(0, 1), u"zero", 0);
  doc.DeleteUnusedStyles(true, false, false);
  ASSERT_EQ(doc.sheet.TextStyles()->Count(), 2);  // style 1 was used nowhere
  EXPECT_EQ(t.GetCells(0, 0)->GetItemStyle(0), 1);
  EXPECT_EQ(doc.sheet.TextStyles()->Items(1)->Size(), 20);
}

TEST(TableItemHooks, TopLevelItemOfANestedTable) {
  THostDoc doc;
  doc.AddNL(u"before", 0, 0);
  TZTTableItemInfo& t = doc.AddTable(1, 2);
  SetText(*t.GetCells(0, 1), u"x");
  t.GetCells(0, 1)->AddNL(u"y", 0, 0);
  TZTTableItemInfo& inner = NestTable(*t.GetCells(0, 0), 1, 1);
  EXPECT_EQ(t.GetTopLevelItemNo(), 1);
  // The inner table is item 0 of its cell, yet the answer is the number in the root document of
  // the outer table that contains it.
  EXPECT_EQ(inner.GetTopLevelItemNo(), 1);
}

// ---- Backgrounds behind cell content.

TEST(TableBackgrounds, WhatACellsItemsAreDrawnOver) {
  THostDoc doc;
  doc.color = 0x123456;
  TZTTableItemInfo& t = doc.AddTable(1, 2);
  t.SetColor(platform::clNone);
  NameCells(t);
  doc.FormatAll();
  TZTTableCellData& cell = *t.GetCells(0, 1);
  TZTGraphicInterface* gi = doc.sheet.GraphicInterface();
  auto ask = [&](platform::TColor& color, std::unique_ptr<platform::TBitmap>& bmp) {
    platform::TRect r{0, 0, 6, 6};
    bool useBitmap = false;
    // useBitmap tells which output counts: bmp when true, otherwise the plain color.
    cell.GetItemBackground(0, r, false, color, bmp, useBitmap, gi, true);
    return useBitmap;
  };
  platform::TColor color = 0;
  std::unique_ptr<platform::TBitmap> bmp;
  // A transparent cell in a transparent table: the holding document's colour.
  EXPECT_FALSE(ask(color, bmp));
  EXPECT_EQ(color, 0x123456);
  t.SetColor(0x00AA00);
  EXPECT_FALSE(ask(color, bmp));
  EXPECT_EQ(color, 0x00AA00);
  cell.SetColor(0xAA0000);
  EXPECT_FALSE(ask(color, bmp));
  EXPECT_EQ(color, 0xAA0000);
  // The selection colour hides even the cell's own colour. The state is removed again below so
  // that the picture is tested without it.
  cell.State.Include(ztstCompletelySelected);
  EXPECT_FALSE(ask(color, bmp));
  EXPECT_EQ(color, doc.sheet.SelColor());
  cell.State.Exclude(ztstCompletelySelected);
  // An opaque picture of the cell: a bitmap of it.
  cell.SetBackgroundImage(Checker(0x0000FF, 0x00FF00).get());
  cell.SetBackgroundStyle(ztbsStretched);
  ASSERT_TRUE(ask(color, bmp));
  ASSERT_NE(bmp, nullptr);
  // The bitmap is as wide as the rectangle asked for, not as the cell or the picture.
  EXPECT_EQ(bmp->Width(), 6);
  const platform::TColor p = bmp->GetPixel(2, 2);
  EXPECT_TRUE(p == 0x0000FF || p == 0x00FF00) << p;
  // The paragraph's own background colour comes first.
  doc.sheet.ParaStyles()->Items(0)->Background()->SetColor(0x777777);
  EXPECT_FALSE(ask(color, bmp));
  EXPECT_EQ(color, 0x777777);
}

TEST(TableBackgrounds, UnderACellLiesItsPieceOfTheTablesPicture) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 2);
  t.SetBackgroundImage(Checker(0x0000FF, 0x00FF00).get());
  t.SetBackgroundStyle(ztbsTiled);
  doc.FormatAll();
  TZTGraphicInterface* gi = doc.sheet.GraphicInterface();
  // The whole table painted once serves as the reference. The piece drawn for the cell matches it
  // only if the tiles are laid from the table's origin, not from the cell's.
  auto whole = PaintShot(doc, t.Fmt.FWidth, t.Fmt.FHeight);
  TZTTableCellData& cell = *t.GetCells(0, 1);
  auto under = WhiteBitmap(8, 8);
  const platform::TRect r{4, 0, 12, 8};  // in the cell's document
  t.DrawBackgroundUnderCell(under->Canvas(), cell, r, gi);
  // The cell's content starts inside its padding (1 pixel).
  const Integer x0 = cell.Left() + 1 + r.left, y0 = cell.Top() + 1 + r.top;
  for (Integer y = 0; y < 8; y += 3)
    for (Integer x = 0; x < 8; x += 3) EXPECT_EQ(under->GetPixel(x, y), whole->GetPixel(x0 + x, y0 + y)) << x << "," << y;
  // Without a picture: the table's colour over the whole rectangle.
  t.SetBackgroundImage(nullptr);
  t.SetColor(0x00AA00);
  t.DrawBackgroundUnderCell(under->Canvas(), cell, r, gi);
  // The far corner of the 8 x 8 bitmap shows that the colour fills the rectangle to its edge.
  EXPECT_EQ(under->GetPixel(7, 7), 0x00AA00);
  EXPECT_FALSE(t.IsSemiTransparentBackground());
}

// ---- Printing hooks.

TEST(TablePrintItem, HasASlotPerCellAndTheTablesSize) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(3, 2);
  t.SetHeadingRowCount(5);
  NameCells(t);
  doc.FormatAll();
  auto canvas = WhiteBitmap(4, 4);
  auto info = MakePrintItem(t, doc, 192, 1200, canvas->Canvas());
  // Three rows of two columns give six slots.
  EXPECT_EQ(info->Fmt.Rows->Count(), 6);
  EXPECT_EQ(info->FHeadingRowCount, 3);  // clamped to the rows
  EXPECT_EQ(info->Width, info->Fmt.FWidth);
  EXPECT_EQ(info->Height, info->Fmt.FHeight);
  // The vertical scale here is two, as 50 becoming 100 below shows. The check asks for more than
  // one and a half times the screen height, not for an exact doubling.
  EXPECT_GT(info->Fmt.FHeight, t.Fmt.FHeight * 3 / 2);
  // The size stays the table's.
  info->SetSize(1, 1);
  EXPECT_EQ(info->Width, info->Fmt.FWidth);
  EXPECT_EQ(t.ToDeviceY(50), 50);
  {
    // The scope gives the table the print item's scale for as long as it lives and clears cursad
    // on leaving; without it ToDeviceY returns its argument unchanged.
    TZTCurSadScope scope(t, &info->sad);
    EXPECT_EQ(t.ToDeviceY(50), 100);
  }
  EXPECT_EQ(t.cursad, nullptr);
}

TEST(TablePrintItem, BackgroundForPrintingOfTheTableAndOfACell) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 2);
  t.SetColor(kYellowish);
  t.GetCells(0, 1)->SetColor(0x00FF00);
  doc.FormatAll();
  TZTGraphicInterface* gi = doc.sheet.GraphicInterface();
  const platform::TRect rect{2, 2, 12, 12}, full{0, 0, 40, 40};
  auto layer0 = WhiteBitmap(20, 20);
  t.DrawBackgroundForPrinting(layer0->Canvas(), rect, full, ztcmColor, 0, gi, true);
  // Layer 0 adds nothing of the table, so the bitmap stays white.
  EXPECT_EQ(layer0->GetPixel(5, 5), 0xFFFFFF);
  auto table = WhiteBitmap(20, 20);
  t.DrawBackgroundForPrinting(table->Canvas(), rect, full, ztcmColor, 1, gi, true);
  EXPECT_EQ(table->GetPixel(5, 5), kYellowish);
  // This pixel lies outside rect, which starts at 2, so the fill must not touch it.
  EXPECT_EQ(table->GetPixel(1, 1), 0xFFFFFF);
  // While a cell prints, layer 2 adds the cell's colour.
  t.FPrintCell = t.GetCells(0, 1);
  auto cell = WhiteBitmap(20, 20);
  t.DrawBackgroundForPrinting(cell->Canvas(), rect, full, ztcmColor, 2, gi, true);
  EXPECT_EQ(cell->GetPixel(5, 5), 0x00FF00);
  // Back to no printed cell, so that the last check concerns the table alone.
  t.FPrintCell = nullptr;
  t.SetPrintOptions(TZTTablePrintOptions{zttoWhiteBackground});
  auto white = WhiteBitmap(20, 20);
  // The bitmap is filled with black first, because on a white one the white background could not
  // be told from no drawing at all.
  white->Canvas()->Brush().SetColor(0);
  white->Canvas()->FillRect(platform::TRect{0, 0, 20, 20});
  t.DrawBackgroundForPrinting(white->Canvas(), rect, full, ztcmColor, 1, gi, true);
  EXPECT_EQ(white->GetPixel(5, 5), 0xFFFFFF);
}

}  // namespace
}  // namespace zt::table_test
