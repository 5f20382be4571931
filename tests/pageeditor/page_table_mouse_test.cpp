// The mouse over a table on page 2 at zoom 150: the cursor over its rules and edges, a column or
// row rule dragged (a guide line on the screen follows the mouse; one undoable resize by the
// dragged distance in document pixels at the release), whole rows and columns selected from
// the table's left and top edges, and a rectangle of cells selected by dragging across cells.
#include <gtest/gtest.h>

#include "editor/edit_data.h"
#include "layout/draw_item_lookup.h"
#include "pageeditor/rect_utils.h"
#include "platform/graphics/bitmap.h"
#include "tables/table_cell.h"
#include "tests/pageeditor/paginator_fixture.h"
#include "tests/pageeditor/window_pixels.h"

namespace nmb::test {
namespace {

using namespace platform;
using zt::TZTTableItemInfo;

// 17 lines fill page 1; the table of 3 rows and 3 columns, 300 pixels wide, opens page 2.
class PageTableMouseTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    main().Clear();
    Lines(17);
    table = &Grid();
    main().AddNL(u"after", 0, 0);
    edit->ViewProperty().SetZoomPercent(150);
    Paginate();
    ASSERT_EQ(edit->GetPageNo(&doc(), 17, 0), 2);
    edit->SetCurPage(2);
    H().Pump();
    main().OnItemResize = [this](zt::TCustomZentrovaEdit*, zt::TCustomZTFormattedData*, Integer, Integer v1,
                                 Integer v2) { resizes.push_back(std::to_string(v1) + ":" + std::to_string(v2)); };
  }
  // The client point over (x, y) of the table's own coordinates.
  TPoint At(Integer x, Integer y) {
    Integer drawNo = -1;
    zt::Item2FirstDrawItem(doc(), 17, drawNo);
    const zt::TZTDrawLineInfo& d = *doc().DrawItems[drawNo];
    const TPoint p = edit->ConvertZTtoNMB(TPoint{d.Left + x, d.Top + y});
    EXPECT_TRUE(PtInRect(edit->GetClientRect(), p));
    Integer page = 0;
    edit->GetPageAt(p.x, p.y, page);
    EXPECT_EQ(page, 2);
    return p;
  }
  TPoint ColumnRule(Integer rule, Integer row) { return At(table->Fmt.ColStarts[rule] - 1, table->Fmt.RowStarts[row] + 4); }
  TPoint RowRule(Integer rule, Integer col) { return At(table->Fmt.ColStarts[col] + 4, table->Fmt.RowStarts[rule] - 1); }
  void Drag(TPoint from, TPoint to, TShiftState shift = {}) {
    TShiftState held = shift;
    held.Include(ssLeft);
    edit->MouseDown(mbLeft, held, from.x, from.y);
    edit->MouseMove(held, (from.x + to.x) / 2, (from.y + to.y) / 2);
    edit->MouseMove(held, to.x, to.y);
    edit->MouseUp(mbLeft, shift, to.x, to.y);
    H().Pump();
  }
  std::vector<Integer> Widths() {
    std::vector<Integer> w;
    for (Integer c = 0; c < table->Fmt.ColWidths.Count(); ++c) w.push_back(table->Fmt.ColWidths[c]);
    return w;
  }
  // "row,col+rows,cols" of the cell selection; "-" for none.
  std::string Selected() {
    Integer r = 0, c = 0, ro = 0, co = 0;
    if (!table->GetSelectionBounds(r, c, ro, co)) return "-";
    return std::to_string(r) + "," + std::to_string(c) + "+" + std::to_string(ro) + "," + std::to_string(co);
  }
  Integer UndoCount() { return main().EditData().UndoList->Count(); }
  TZTTableItemInfo* table = nullptr;
  std::vector<std::string> resizes;
};

TEST_F(PageTableMouseTest, CursorsOverTheRulesAndEdges) {
  struct CursorCase {
    const char* name;
    Integer x, y;
    TCursor cursor;
  };
  const Integer inRow = table->Fmt.RowStarts[1] + 4, inCol = table->Fmt.ColStarts[1] + 4;
  const std::vector<CursorCase> cases = {
      {"left edge selects a row", 1, inRow, crSelectRow},
      {"top edge selects a column", inCol, 1, crSelectCol},
      {"inner column rule", table->Fmt.ColStarts[2] - 1, inRow, crHSplit},
      {"inner row rule", inCol, table->Fmt.RowStarts[1] - 1, crVSplit},
      {"right edge", table->Fmt.FWidth - 1, inRow, crHSplit},
      {"bottom edge", inCol, table->Fmt.FHeight - 1, crVSplit},
  };
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetCursor(crDefault);
    const TPoint p = At(c.x, c.y);
    edit->MouseMove({}, p.x, p.y);
    EXPECT_EQ(edit->Cursor(), c.cursor);
  }
  // Read-only: the rules show no sizing cursor.
  edit->SetReadOnly(true);
  const TPoint rule = ColumnRule(2, 1);
  edit->MouseMove({}, rule.x, rule.y);
  EXPECT_NE(edit->Cursor(), crHSplit);
}

TEST_F(PageTableMouseTest, AColumnRuleDragResizesByTheDocumentDistanceInOneUndoStep) {
  const std::vector<Integer> before = Widths();
  const Integer width = table->Fmt.FWidth;
  const TPoint from = ColumnRule(1, 1);
  // 30 screen pixels at zoom 150 are 20 document pixels.
  const TPoint to{from.x + 30, from.y};
  edit->MouseDown(mbLeft, {ssLeft}, from.x, from.y);
  EXPECT_EQ(edit->Cursor(), crHSplit);
  edit->MouseMove({ssLeft}, to.x, to.y);
  EXPECT_TRUE(resizes.empty());
  edit->MouseUp(mbLeft, {}, to.x, to.y);
  H().Pump();
  const std::vector<Integer> after = Widths();
  EXPECT_EQ(after[0], before[0] + 20);
  EXPECT_EQ(after[1], before[1] - 20);
  EXPECT_EQ(after[2], before[2]);
  EXPECT_EQ(table->Fmt.FWidth, width);
  EXPECT_EQ(resizes, (std::vector<std::string>{"1:0"}));
  EXPECT_EQ(UndoCount(), 1);
  main().Undo();
  H().Pump();
  EXPECT_EQ(Widths(), before);
}

TEST_F(PageTableMouseTest, WithShiftTheTableGrowsAndARowRuleSetsTheRowHeight) {
  // Columns of fixed widths: the table is as wide as they are.
  table->SetBestWidth(0);
  for (Integer r = 0; r < 3; ++r)
    for (Integer c = 0; c < 3; ++c) table->GetCells(r, c)->SetBestWidth(80);
  table->Changed();
  Paginate();
  const std::vector<Integer> before = Widths();
  const Integer width = table->Fmt.FWidth, undoSteps = UndoCount();
  const TPoint rule = ColumnRule(1, 1);
  Drag(rule, TPoint{rule.x + 15, rule.y}, TShiftState{ssShift});
  EXPECT_EQ(Widths()[0], before[0] + 10);
  EXPECT_EQ(Widths()[1], before[1]);
  EXPECT_EQ(table->Fmt.FWidth, width + 10);

  const Integer height = table->Fmt.RowHeights[0];
  const TPoint row = RowRule(1, 1);
  Drag(row, TPoint{row.x, row.y + 45});
  EXPECT_EQ(table->Fmt.RowHeights[0], height + 30);
  EXPECT_EQ(UndoCount(), undoSteps + 2);
  main().Undo();
  H().Pump();
  EXPECT_EQ(table->Fmt.RowHeights[0], height);
}

TEST_F(PageTableMouseTest, TheDraggedRuleShowsAGreyGuideLineOnTheScreenUntilTheRelease) {
  struct GuideCase {
    const char* name;
    bool columnRule;
    TPoint move;
  };
  const std::vector<GuideCase> cases = {{"column rule", true, {30, 0}}, {"row rule", false, {0, 45}}};
  for (const GuideCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TPoint from = c.columnRule ? ColumnRule(1, 1) : RowRule(1, 1);
    const TPoint to{from.x + c.move.x, from.y + c.move.y};
    const TRect client = edit->GetClientRect();
    const std::unique_ptr<TBitmap> before = WindowPicture(*edit);
    // Through the desktop's input: press on the rule, move with the button held.
    H().MouseDown(mbLeft, edit->ClientToScreen(from));
    H().MouseMove(edit->ClientToScreen(TPoint{from.x + c.move.x / 2, from.y + c.move.y / 2}));
    H().MouseMove(edit->ClientToScreen(to));
    H().Pump();
    const TRect line = edit->PaintedRuleLine();
    const std::unique_ptr<TBitmap> during = WindowPicture(*edit);
    if (c.columnRule) {
      ASSERT_EQ(line.left, line.right) << "no vertical guide line";
      EXPECT_NEAR(line.left, to.x, 1);
      EXPECT_EQ(line.top, client.top);
      EXPECT_EQ(line.bottom, client.bottom);
      // The line is drawn over the whole client height; the columns beside it stay as they were.
      EXPECT_GE(ChangedAlong(*before, *during, true, line.left, client.top, client.bottom), client.Height() / 3);
      EXPECT_EQ(ChangedAlong(*before, *during, true, line.left - 4, client.top, client.bottom), 0);
      EXPECT_EQ(ChangedAlong(*before, *during, true, line.left + 4, client.top, client.bottom), 0);
      // Grey on the white page: mid grey inverted into the white gives a grey.
      bool grey = false;
      for (Integer y = client.top; y < client.bottom && !grey; ++y)
        grey = before->GetPixel(line.left, y) == clWhite && during->GetPixel(line.left, y) == TColor(0x7F7F7F);
      EXPECT_TRUE(grey);
    } else {
      ASSERT_EQ(line.top, line.bottom) << "no horizontal guide line";
      EXPECT_NEAR(line.top, to.y, 1);
      EXPECT_GE(ChangedAlong(*before, *during, false, line.top, client.left, client.right), client.Width() / 3);
      EXPECT_EQ(ChangedAlong(*before, *during, false, line.top - 4, client.left, client.right), 0);
    }
    // The release takes the line off the screen: away from the resized table the picture is
    // the one before the drag.
    H().MouseUp(mbLeft, edit->ClientToScreen(to));
    H().Pump();
    EXPECT_EQ(edit->PaintedRuleLine(), TRect{});
    const std::unique_ptr<TBitmap> after = WindowPicture(*edit);
    if (c.columnRule)
      EXPECT_EQ(ChangedAlong(*before, *after, true, line.left, client.top, At(0, 0).y - 2), 0);
    else
      EXPECT_EQ(ChangedAlong(*before, *after, false, line.top, client.left, At(0, 0).x - 2), 0);
    main().Undo();
    H().Pump();
  }
}

TEST_F(PageTableMouseTest, AReleaseWhereThePressWasChangesNothing) {
  const TPoint rule = ColumnRule(1, 1);
  Drag(rule, rule);
  EXPECT_TRUE(resizes.empty());
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(PageTableMouseTest, TheEdgesSelectWholeRowsAndColumns) {
  // A click at the left edge selects the row; a drag down the edge extends it.
  const TPoint left = At(1, table->Fmt.RowStarts[1] + 4);
  Drag(left, left);
  EXPECT_EQ(Selected(), "1,0+0,2");
  Drag(left, At(1, table->Fmt.RowStarts[2] + 4));
  EXPECT_EQ(Selected(), "1,0+1,2");
  // Along the top edge, columns; from right to left as well.
  Drag(At(table->Fmt.ColStarts[2] + 4, 1), At(table->Fmt.ColStarts[1] + 4, 1));
  EXPECT_EQ(Selected(), "0,1+2,1");
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(PageTableMouseTest, DraggingFromOneCellIntoAnotherSelectsTheCellsBetween) {
  const TPoint from = At(table->Fmt.ColStarts[0] + 8, table->Fmt.RowStarts[0] + 8);
  const TPoint to = At(table->Fmt.ColStarts[2] + 8, table->Fmt.RowStarts[1] + 8);
  // The drag passes a middle cell on its way: the rectangle follows the mouse.
  Drag(from, to);
  EXPECT_EQ(Selected(), "0,0+1,2");
  // A drag inside one cell selects its text, no cells.
  table->Deselect();
  const TPoint near = At(table->Fmt.ColStarts[1] + 8, table->Fmt.RowStarts[2] + 8);
  Drag(near, TPoint{near.x + 6, near.y});
  EXPECT_EQ(Selected(), "-");
}

TEST(EdgeCursors, RotatedTextSwapsEachPair) {
  struct Case {
    const char* name;
    TEdgeHits edges;
    bool onRule;
    TCursor normal, vertical;
  };
  const std::vector<Case> tableCases = {
      {"right edge", {false, false, true, false}, true, crHSplit, crVSplit},
      {"column rule at the left edge", {true, false, false, false}, true, crHSplit, crVSplit},
      {"left edge off the rules", {true, false, false, false}, false, crSelectRow, crSelectCol},
      {"bottom edge", {false, false, false, true}, true, crVSplit, crHSplit},
      {"top edge off the rules", {false, true, false, false}, false, crSelectCol, crSelectRow},
      {"right wins over bottom", {false, false, true, true}, true, crHSplit, crVSplit},
      {"nothing hit", {}, false, crIBeam, crIBeam},
  };
  for (const Case& c : tableCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TableEdgeCursor(c.edges, c.onRule, false, crIBeam), c.normal);
    EXPECT_EQ(TableEdgeCursor(c.edges, c.onRule, true, crIBeam), c.vertical);
  }
  const std::vector<Case> objectCases = {
      {"top-left corner", {true, true, false, false}, false, crSizeNWSE, crSizeNESW},
      {"bottom-left corner", {true, false, false, true}, false, crSizeNESW, crSizeNWSE},
      {"right side", {false, false, true, false}, false, crSizeWE, crSizeNS},
      {"bottom side", {false, false, false, true}, false, crSizeNS, crSizeWE},
  };
  for (const Case& c : objectCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ObjectEdgeCursor(c.edges, false), c.normal);
    EXPECT_EQ(ObjectEdgeCursor(c.edges, true), c.vertical);
  }
  // The cursor keeps the direction it shows: the one of the left edge in vertical text keeps
  // the left edge and drops the top one.
  TEdgeHits both{true, true, false, false};
  KeepDirectionOfCursor(both, crSelectCol, true);
  EXPECT_TRUE(both.left);
  EXPECT_FALSE(both.top);
}

}  // namespace
}  // namespace nmb::test
