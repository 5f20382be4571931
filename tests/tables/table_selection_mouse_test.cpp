// Cell selection (a start cell plus offsets, normalised over merged cells, grown by arrow keys,
// shown by completely-selected marks), the hit tests of rules and cells, and rule drags through
// mouse events with the widths and heights they leave.
#include "layout/doc_transforms.h"
#include "layout/selection.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/messages.h"
#include "tables/table_inplace_edit.h"
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

using Lines = std::vector<std::string>;

// Drives tables by direct calls and by simulated mouse events, then compares short texts, numbers
// or window pixels with what is expected. The first fixture puts a table into a plain host
// document and looks at cell selection and hit tests; the second has a table in an editor, where a
// rule drag also has an undo record, a resize event and a guide line to check. Mouse and hit-test
// coordinates come from the cells and from Fmt, so a table changed directly has to be formatted
// again before its positions are read.
class CellSelectionTest : public ::testing::Test {
 protected:
  // Selection is allowed in the document at the start of each test. The flag can be removed inside
  // a test without touching the others, because gtest builds a new fixture for every one.
  void SetUp() override { doc.options |= ztoAllowSelection; }
  // Formats before returning, so the cell positions can be used at once. A test that then merges
  // cells, changes text or sets spacing has to call FormatAll again.
  TZTTableItemInfo& Table(Integer rows, Integer cols) {
    TZTTableItemInfo& t = doc.AddTable(rows, cols);
    NameCells(t);
    doc.FormatAll();
    return t;
  }
  // Writes "top,left rowsxcols": column 1 of a table with three rows reads "0,1 3x1". The call
  // hands back the columns before the rows, while the text puts the rows first.
  static std::string Bounds(TZTTableItemInfo& t) {
    Integer top = 0, left = 0, cols = 0, rows = 0;
    if (!t.GetNormalizedSelectionBounds(false, top, left, cols, rows)) return "none";
    return std::to_string(top) + "," + std::to_string(left) + " " + std::to_string(rows) + "x" + std::to_string(cols);
  }
  // One line per row: "*" for a cell marked completely selected, "-" for one that is not.
  static Lines Marks(TZTTableItemInfo& t) {
    Lines lines;
    for (Integer r = 0; r < t.RowCount(); ++r) {
      std::string line;
      for (Integer c = 0; c < t.ColCount(); ++c) {
        TZTTableCellData* cell = t.GetCells(r, c);
        // A slot covered by a merged neighbour has no cell, so the null check has to come before
        // State is read. Such a slot is drawn as ".".
        line += !cell ? "." : cell->State.Contains(ztstCompletelySelected) ? "*" : "-";
      }
      lines.push_back(line);
    }
    return lines;
  }
  THostDoc doc;
};

// The cell at (0,1) also covers (1,1), so the far corner of the selection, start (0,0) plus
// offsets 1 and 1, falls on a slot without a cell of its own.
TEST_F(CellSelectionTest, AMergedCornerCellGrowsTheRectangle) {
  TZTTableItemInfo& t = Table(3, 3);
  t.Rows().MergeCells(0, 1, 1, 2, true, true);
  doc.FormatAll();
  t.Select(0, 0, 1, 1);
  EXPECT_EQ(Bounds(t), "0,0 2x2");
  // The covered slot counts as selected although it has no cell to carry a mark, which is why the
  // marks below show "." there and not "*".
  EXPECT_TRUE(t.IsCellSelected(1, 1));
  EXPECT_FALSE(t.IsCellSelected(2, 2));
  EXPECT_EQ(Marks(t), (Lines{"**-", "*.-", "---"}));
}

// Without a cell editor the cell's own document takes the press, the moves and the release: a
// drag inside one cell selects text there, and the cell becomes the chosen one.
TEST_F(CellSelectionTest, ADragInsideOneCellSelectsTextOfItsDocument) {
  // The offsets expected below are those of single characters, so the selection mode is set
  // explicitly.
  doc.sheet.SetSelectionMode(ztsmChar);
  TZTTableItemInfo& t = Table(2, 2);
  SetText(*t.GetCells(1, 1), u"hello world");
  doc.FormatAll();
  TZTTableCellData& cell = *t.GetCells(1, 1);
  // Cell positions are relative to the table, and the table's mouse methods take the same
  // coordinates. Both points lie in the same cell at the same height.
  const Integer y = cell.Top() + 4, x0 = cell.Left() + 2, x1 = cell.Left() + 1 + 50;
  t.MouseDown(platform::mbLeft, {platform::ssLeft}, x0, y, 0, &doc);
  EXPECT_EQ(t.ChosenCellRow, 1);
  EXPECT_EQ(t.ChosenCellCol, 1);
  t.MouseMove({platform::ssLeft}, x1, y, 0, &doc);
  t.MouseUp(platform::mbLeft, {}, x1, y, 0, &doc);
  // The drag must end as a text selection in the cell's document and leave no cell selection in
  // the table.
  EXPECT_FALSE(t.PartiallySelected());
  Integer sNo = -1, sOffs = 0, eNo = -1, eOffs = 0;
  ASSERT_TRUE(SelectionExists(cell, false, false));
  GetSelectionBounds(cell, sNo, sOffs, eNo, eOffs, true);
  EXPECT_EQ(sNo, 0);
  EXPECT_EQ(eNo, 0);
  // Offset 1 stands before the first character, so 1 to 6 spans the five letters of "hello".
  EXPECT_EQ(sOffs, 1);
  EXPECT_EQ(eOffs, 6);
}

// A right click in a cell with ztoRClickDeselects selects the table item in the document.
TEST_F(CellSelectionTest, ARightClickInACellSelectsTheWholeTable) {
  doc.options |= ztoRClickDeselects;
  TZTTableItemInfo& t = Table(2, 2);
  TZTTableCellData& cell = *t.GetCells(0, 1);
  const Integer x = cell.Left() + 3, y = cell.Top() + 4;
  t.MouseDown(platform::mbRight, {}, x, y, 0, &doc);
  t.MouseUp(platform::mbRight, {}, x, y, 0, &doc);
  Integer sNo = -1, sOffs = 0, eNo = -1, eOffs = 0;
  // The bounds are asked of the outer document, not of the cell. The table is item 0 there, and
  // offsets 0 and 1 are the places before and after it, so 0:0 to 0:1 is the whole table.
  GetSelectionBounds(doc, sNo, sOffs, eNo, eOffs, true);
  EXPECT_EQ(std::vector<Integer>({sNo, sOffs, eNo, eOffs}), std::vector<Integer>({0, 0, 0, 1}));
}

// The second argument is a count: SelectRows(2, 1) takes one row from row 2 on. Each call replaces
// the selection before it, so the marks of column 1 have to be gone once row 2 is selected.
TEST_F(CellSelectionTest, WholeColumnsAndRows) {
  TZTTableItemInfo& t = Table(3, 3);
  t.SelectCols(1, 1);
  EXPECT_EQ(Bounds(t), "0,1 3x1");
  EXPECT_EQ(Marks(t), (Lines{"-*-", "-*-", "-*-"}));
  t.SelectRows(2, 1);
  EXPECT_EQ(Bounds(t), "2,0 1x3");
  EXPECT_EQ(Marks(t), (Lines{"---", "---", "***"}));
  t.Deselect();
  EXPECT_EQ(Bounds(t), "none");
  EXPECT_EQ(Marks(t), (Lines{"---", "---", "---"}));
  EXPECT_FALSE(t.PartiallySelected());
}

// The start cell stays and the keys change the offsets. From (1,2) two lefts give a column offset
// of -2, normalised to left 0 and three columns. From (2,2) up, up, down leaves a row offset of
// -1: top 1, two rows. From column 1 the offset stops at 1, since column 2 is the last.
TEST_F(CellSelectionTest, ArrowKeysMoveTheOtherCorner) {
  struct KeyCase {
    const char* name;
    Integer row, col;
    std::vector<platform::Word> keys;
    std::string bounds;
  };
  const std::vector<KeyCase> cases = {
      {"right and down", 0, 0, {platform::VK_RIGHT, platform::VK_DOWN}, "0,0 2x2"},
      {"left at the edge does nothing", 1, 0, {platform::VK_LEFT}, "1,0 1x1"},
      {"past the right edge stops", 0, 1, {platform::VK_RIGHT, platform::VK_RIGHT, platform::VK_RIGHT}, "0,1 1x2"},
      {"up then back down", 2, 2, {platform::VK_UP, platform::VK_UP, platform::VK_DOWN}, "1,2 2x1"},
      {"left of the start", 1, 2, {platform::VK_LEFT, platform::VK_LEFT}, "1,0 1x3"},
      {"other keys change nothing", 1, 1, {platform::VK_HOME}, "1,1 1x1"},
  };
  TZTTableItemInfo& t = Table(3, 3);
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one table, so the selection of the previous case is dropped before the next
    // start cell is set.
    t.Deselect();
    ASSERT_TRUE(t.StartSelecting(c.row, c.col, true));
    for (platform::Word key : c.keys) t.KeyDown(key, true);
    EXPECT_EQ(Bounds(t), c.bounds);
  }
}

TEST_F(CellSelectionTest, NoCellSelectionWhereItIsNotAllowed) {
  TZTTableItemInfo& t = Table(2, 2);
  // This is a copy of the options; the change reaches the table through SetOptions.
  TZTTableOptions options = t.Options();
  options.Include(zttoNoCellSelect);
  t.SetOptions(options);
  EXPECT_FALSE(t.StartSelecting(0, 0, true));
  doc.options &= ~ztoAllowSelection;
  t.Select(0, 0, 1, 1);
  EXPECT_EQ(Bounds(t), "none");
}

// The start row is overwritten behind the table's back while its state still says that a selection
// exists. Asking for the bounds is what notices this and clears both flags, so the flags are
// checked after Bounds.
TEST_F(CellSelectionTest, ASelectionWithABrokenStartIsDropped) {
  TZTTableItemInfo& t = Table(2, 2);
  t.Select(0, 0, 1, 1);
  t.FMakingSelection = true;
  t.FSelStartRow = -1;
  EXPECT_EQ(Bounds(t), "none");
  EXPECT_FALSE(t.State.Contains(zttsSelExists));
  EXPECT_FALSE(t.FMakingSelection);
}

// The cases fit a reach of half the gap, but at least 2 pixels, to either side of the rule's
// centre. A gap of 10 is hit at 5 and missed at 6; spacing 4 with borders of 2 makes a gap of 8,
// hit at 4 and missed at 5; a gap of 2 is still hit at 2.
TEST_F(CellSelectionTest, RulesAreFoundWithinTheirTolerance) {
  struct RuleCase {
    Integer spacing, cellBorder, offset;
    Integer rule;  // expected for the rule left of column 1 (-1: none)
  };
  const std::vector<RuleCase> cases = {
      {2, 0, 0, 1}, {2, 0, 2, 1}, {2, 0, -2, 1}, {2, 0, 3, -1}, {2, 0, -3, -1},
      {10, 0, 5, 1}, {10, 0, -5, 1}, {10, 0, 6, -1}, {4, 2, 4, 1}, {4, 2, 5, -1},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.spacing) + "/" + std::to_string(c.cellBorder) + "/" + std::to_string(c.offset));
    // Clearing the document removes the table of the previous case, so the reference is taken anew
    // in each round.
    doc.Clear();
    TZTTableItemInfo& t = doc.AddTable(2, 3);
    t.SetCellHSpacing(c.spacing);
    t.SetCellVSpacing(c.spacing);
    t.SetCellBorderWidth(c.cellBorder);
    doc.FormatAll();
    // The gap between two neighbouring cells is the spacing plus one border of each cell. Both
    // spacings are set alike, so the same h serves the column rules and the row rules.
    const Integer h = c.spacing + 2 * c.cellBorder;
    const Integer centre = t.Fmt.ColStarts[1] - h / 2;
    Integer minX = 0, zero = 0;
    EXPECT_EQ(t.GetVerticalRuleNo(centre + c.offset, minX, zero), c.rule);
    // The two output values are compared only when a rule was found.
    if (c.rule == 1) {
      EXPECT_EQ(minX, t.Fmt.ColStarts[0]);
      // Here half the gap is rounded up, for the centre above it is rounded down. The gaps in
      // these cases (2, 8 and 10) are even, so both give the same position.
      EXPECT_EQ(zero, t.Fmt.ColStarts[1] - (h + 1) / 2);
    }
    const Integer middle = t.Fmt.RowStarts[1] - h / 2;
    EXPECT_EQ(t.GetHorizontalRuleNo(middle + c.offset, minX, zero), c.rule);
  }
}

TEST_F(CellSelectionTest, CellsAndGapsUnderThePoint) {
  TZTTableItemInfo& t = Table(2, 2);
  t.SetCellHSpacing(6);
  t.SetCellVSpacing(6);
  doc.FormatAll();
  // With a spacing of 6, the gap point 3 pixels left of column 1 lies in the middle between the
  // columns. GetCellAt is handed the row before the column, GetCellAtEx the column before the row.
  const TZTTableCellData& b = *t.GetCells(0, 1);
  Integer row = -1, col = -1;
  EXPECT_TRUE(t.GetCellAt(b.Left() + 5, b.Top() + 5, row, col, false));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 1);
  // In the spacing between the columns: no cell, unless borders are ignored.
  const Integer gap = t.Fmt.ColStarts[1] - 3;
  EXPECT_EQ(t.GetColAt(gap), -1);
  EXPECT_FALSE(t.GetCellAtEx(gap, b.Top() + 5, false, col, row));
  EXPECT_TRUE(t.GetCellAtEx(gap, b.Top() + 5, true, col, row));
  EXPECT_EQ(t.GetColAt(b.Left() + 2), 1);
  EXPECT_EQ(t.GetRowAt(t.GetCells(1, 0)->Top() + 2), 1);
}

// ---- Dragging rules in an editor.

class RuleDragTest : public TableEditorFixture {
 protected:
  // The base SetUp has to run first, because the handler is hung on its editor. Each resize is
  // kept as "v1:v2": dragging the rule left of column 1 gives "1:0", dragging the rule above row 1
  // gives "0:0".
  void SetUp() override {
    TableEditorFixture::SetUp();
    edit->OnItemResize = [this](TCustomZentrovaEdit*, TCustomZTFormattedData*, Integer, Integer v1, Integer v2) {
      resizes.push_back(std::to_string(v1) + ":" + std::to_string(v2));
    };
  }
  // Presses at x on the rule left of column `rule`, moves, releases at x + dx.
  void DragColumnRule(Integer rule, Integer dx, platform::TShiftState shift = {}) {
    // One pixel before the column's start is on the rule, and 3 pixels into row 1 keeps the press
    // away from the row rules.
    const Integer x = table->Fmt.ColStarts[rule] - 1, y = table->Fmt.RowStarts[1] + 3;
    table->MouseDown(platform::mbLeft, shift, x, y, 1, &Doc());
    platform::TShiftState held = shift;
    // The move has to carry the left button to count as part of a drag; the release comes without
    // it, since the button is up by then.
    held.Include(platform::ssLeft);
    table->MouseMove(held, x + dx, y, 1, &Doc());
    table->MouseUp(platform::mbLeft, shift, x + dx, y, 1, &Doc());
  }
  // A press on the rule left of column 1 of table t (item itemNo of holder, shown by window),
  // drags of 20 and then 40 pixels to the right and the release, all through the mouse: while
  // the button is held the guide line stands on the window at the pointer and nowhere else, and
  // the release leaves the window as a fresh paint shows it. The rule's new start.
  Integer DragRuleWatchingTheWindow(platform::TWinControl& window, TCustomZTFormattedData& holder,
                                    TZTTableItemInfo& t, Integer itemNo) {
    // The window is painted and its messages are handled first, so that the columns read below
    // show a settled picture without a guide line.
    window.Repaint();
    H().Pump();
    Integer left = 0, top = 0;
    // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns an Integer. The result turns table coordinates into coordinates of the
    // window.
    EXPECT_TRUE(GetItemClientCoords(holder, itemNo, left, top));
    const Integer x = left + t.Fmt.ColStarts[1] - 1, y = top + t.Fmt.RowStarts[1] + 3;
    const Integer height = std::min(holder.DocumentHeight, window.ClientHeight());
    auto column = [&](Integer cx) {
      std::vector<platform::TColor> pixels;
      for (Integer cy = 0; cy < window.ClientHeight(); ++cy) pixels.push_back(window.BackBuffer().GetPixel(cx, cy));
      return pixels;
    };
    // Counts the positions where two columns of pixels differ. Both must have the same length, as
    // columns of one window of unchanged height do.
    auto changed = [](const std::vector<platform::TColor>& a, const std::vector<platform::TColor>& b) {
      Integer n = 0;
      for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
      return n;
    };
    // All three columns are read before the press, as the pictures without a guide line that the
    // later states are compared with.
    const std::vector<platform::TColor> at0 = column(x), at20 = column(x + 20), at40 = column(x + 40);
    auto screen = [&](Integer dx) { return window.ClientToScreen({x + dx, y}); };
    H().MouseMove(screen(0));
    H().MouseDown(platform::mbLeft, screen(0));
    H().MouseMove(screen(20));
    H().Pump();
    // The dotted line (3 pixels of every 8) over the document's height.
    EXPECT_GE(changed(column(x + 20), at20), height / 4) << "no guide line at the pointer";
    EXPECT_EQ(changed(column(x), at0), 0);
    H().MouseMove(screen(40));
    H().Pump();
    // Three pixels of every 8 are more than a quarter: over 160 pixels the line sets 60, and 40
    // are asked for. The margin allows for a pattern cut off at the end.
    EXPECT_GE(changed(column(x + 40), at40), height / 4) << "no guide line at the pointer";
    // The place the pointer has left must look as it did before the press, or the line was drawn
    // anew without being taken away.
    EXPECT_EQ(changed(column(x + 20), at20), 0) << "the guide line stayed where the pointer was";
    H().MouseUp(platform::mbLeft, screen(40));
    H().Pump();
    // The drag must give up the mouse at the release, or later events would still go to this
    // window.
    EXPECT_EQ(platform::GetCapture(), 0u);
    EXPECT_EQ(PixelsAFreshPaintChanges(window), 0) << "the release left pixels a fresh paint does not show";
    return t.Fmt.ColStarts[1];
  }
  // How many pixels of what the window shows a fresh paint of all of it changes.
  static Integer PixelsAFreshPaintChanges(platform::TWinControl& window) {
    // This is a reference to the live buffer, so after the update it shows the new picture. The
    // old pixels are therefore copied into a vector first.
    const platform::TBitmap& shown = window.BackBuffer();
    std::vector<platform::TColor> before;
    for (Integer y = 0; y < shown.Height(); ++y)
      for (Integer x = 0; x < shown.Width(); ++x) before.push_back(shown.GetPixel(x, y));
    window.Invalidate();
    window.Update();
    Integer changed = 0;
    // The index i runs through the copy row by row, in the order in which it was filled, so the
    // buffer must keep its size in between.
    for (Integer y = 0, i = 0; y < shown.Height(); ++y)
      for (Integer x = 0; x < shown.Width(); ++x, ++i) changed += before[static_cast<std::size_t>(i)] != shown.GetPixel(x, y);
    return changed;
  }
  std::vector<Integer> Widths() {
    std::vector<Integer> w;
    for (Integer c = 0; c < table->Fmt.ColWidths.Count(); ++c) w.push_back(table->Fmt.ColWidths[c]);
    return w;
  }
  std::vector<std::string> resizes;
};

TEST_F(RuleDragTest, TheCursorTellsWhatAPressWouldDo) {
  struct CursorCase {
    const char* name;
    Integer x, y;
    TCursor cursor;
  };
  // Both values lie 4 pixels inside cell (1,1), clear of the rules, so that in each case the other
  // coordinate alone decides what is hit.
  const Integer inRow = table->GetCells(1, 1)->Top() + 4, inCol = table->GetCells(1, 1)->Left() + 4;
  const std::vector<CursorCase> cases = {
      {"left border selects a row", 1, inRow, 104},
      {"top border selects a column", inCol, 1, 105},
      {"inner column rule", table->Fmt.ColStarts[1] - 1, inRow, platform::crHSplit},
      {"inner row rule", inCol, table->Fmt.RowStarts[2] - 1, platform::crVSplit},
  };
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, so that a cursor left over from the case before cannot pass for the
    // right one.
    edit->SetCursor(platform::crDefault);
    EXPECT_TRUE(table->MouseMove({}, c.x, c.y, 1, &Doc()));
    EXPECT_EQ(edit->Cursor(), c.cursor);
  }
  // Read-only: no sizing cursor.
  edit->SetReadOnly(true);
  table->MouseMove({}, table->Fmt.ColStarts[1] - 1, inRow, 1, &Doc());
  EXPECT_EQ(edit->Cursor(), platform::crArrow);
}

// The neighbour pays for the change: column 0 gains 20 pixels, column 1 loses 20, and the sum
// stays. The whole drag is one undo group, and Undo also takes back the stored best width, not
// just the formatted one.
TEST_F(RuleDragTest, DraggingAColumnRuleKeepsTheTableWidth) {
  const std::vector<Integer> before = Widths();
  const Integer width = table->Fmt.FWidth;
  DragColumnRule(1, 20);
  const std::vector<Integer> after = Widths();
  EXPECT_EQ(after[0], before[0] + 20);
  EXPECT_EQ(after[1], before[1] - 20);
  EXPECT_EQ(table->Fmt.FWidth, width);
  EXPECT_EQ(resizes, (Lines{"1:0"}));
  EXPECT_EQ(UndoCount(), 1);
  edit->Undo();
  EXPECT_EQ(Widths(), before);
  EXPECT_EQ(table->GetCells(0, 0)->BestWidth(), 0);
}

TEST_F(RuleDragTest, WithShiftTheTableGrows) {
  // Columns of fixed widths: the table is as wide as they are.
  for (Integer r = 0; r < 3; ++r)
    for (Integer c = 0; c < 3; ++c) table->GetCells(r, c)->SetBestWidth(50);
  table->Changed();
  edit->Format();
  const std::vector<Integer> before = Widths();
  const Integer width = table->Fmt.FWidth;
  // With Shift the neighbour keeps its width, so the 15 pixels are added to the table's own width.
  DragColumnRule(1, 15, platform::TShiftState{platform::ssShift});
  EXPECT_EQ(Widths()[0], before[0] + 15);
  EXPECT_EQ(Widths()[1], before[1]);
  EXPECT_EQ(table->Fmt.FWidth, width + 15);
}

// A press and release on one spot must not fix the column at its present width: the best width
// stays 0, and neither an event nor an undo record is made.
TEST_F(RuleDragTest, ADragBackToTheStartChangesNothing) {
  DragColumnRule(1, 0);
  EXPECT_TRUE(resizes.empty());
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(table->GetCells(0, 0)->BestWidth(), 0);
}

// No move is sent between press and release, so the height has to come from the release position
// itself.
TEST_F(RuleDragTest, DraggingARowRuleSetsTheRowHeight) {
  const Integer y = table->Fmt.RowStarts[1] - 1, x = table->Fmt.ColStarts[1] + 3;
  const Integer height = table->Fmt.RowHeights[0];
  table->MouseDown(platform::mbLeft, {}, x, y, 1, &Doc());
  table->MouseUp(platform::mbLeft, {}, x, y + 30, 1, &Doc());
  EXPECT_EQ(table->Fmt.RowHeights[0], height + 30);
  EXPECT_EQ(resizes, (Lines{"0:0"}));
  edit->Undo();
  EXPECT_EQ(table->Fmt.RowHeights[0], height);
}

// A negative best width is a percentage, -30 meaning 30 percent. A drag far past the left edge
// must still end at -1 or below, since 0 or a positive value would no longer be a percentage. The
// second drag then has to raise the share above 1 percent.
TEST_F(RuleDragTest, APercentColumnStaysAPercentage) {
  for (Integer r = 0; r < 3; ++r) table->Rows()[r]->Cells(0)->SetBestWidth(-30);
  table->Changed();
  edit->Format();
  DragColumnRule(1, -2000);
  EXPECT_LE(table->GetCells(0, 0)->BestWidth(), -1);
  DragColumnRule(1, 40);
  EXPECT_LT(table->GetCells(0, 0)->BestWidth(), -1);
}

TEST_F(RuleDragTest, APercentColumnOfAZeroWidthTableKeepsItsWidth) {
  table->SetBorderHSpacing(0);
  table->SetCellHSpacing(0);
  for (Integer r = 0; r < 3; ++r) table->Rows()[r]->Cells(0)->SetBestWidth(-30);
  // The width is set directly and ResizeCol is called without formatting, which would compute the
  // width again. With no width there is nothing to take a percentage of, so the old -30 has to
  // stay.
  table->Fmt.FWidth = 0;
  table->ResizeCol(0, 50, false);
  EXPECT_EQ(table->GetCells(0, 0)->BestWidth(), -30);
}

TEST_F(RuleDragTest, ADragInAReadOnlyEditorIsDropped) {
  edit->SetReadOnly(true);
  DragColumnRule(1, 20);
  EXPECT_TRUE(resizes.empty());
  EXPECT_EQ(table->GetCells(0, 0)->BestWidth(), 0);
}

TEST_F(RuleDragTest, TheGuideLineFollowsThePointerOnTheWindowAndGoesAtTheRelease) {
  const Integer start = table->Fmt.ColStarts[1];
  // The pointer goes to 20 and then to 40, and the column moves by 40, not 60: the distance counts
  // from the press.
  EXPECT_EQ(DragRuleWatchingTheWindow(*edit, Doc(), *table, 1), start + 40);
  EXPECT_EQ(resizes, (Lines{"1:0"}));
}

// The pointer rests below the window while the rule is held: the view scrolls under the guide
// line, which stays one line at the pointer, and the release leaves nothing behind.
TEST_F(RuleDragTest, TheGuideLineOutlastsTheViewScrollingUnderIt) {
  // The added lines make the document taller than the window, so that there is something to
  // scroll.
  for (int i = 0; i < 80; ++i) Doc().AddNL(u"line", 0, 0);
  edit->Format();
  edit->Repaint();
  H().Pump();
  Integer left = 0, top = 0;
  ASSERT_TRUE(GetItemClientCoords(Doc(), 1, left, top));
  const Integer x = left + table->Fmt.ColStarts[1] - 1, y = top + table->Fmt.RowStarts[1] + 3;
  auto screen = [&](Integer dx, Integer dy) { return edit->ClientToScreen({x + dx, y + dy}); };
  H().MouseMove(screen(0, 0));
  H().MouseDown(platform::mbLeft, screen(0, 0));
  H().MouseMove(screen(20, 0));
  H().Pump();
  // A whole client height below the press point is outside the window, which is what makes the
  // view scroll during the drag.
  H().MouseMove(screen(20, edit->ClientHeight()));
  H().Pump();
  H().Advance(350);
  // If the view had not moved, the checks after this would say nothing about scrolling, so the
  // test stops here.
  ASSERT_GT(edit->VScrollPos(), 0);
  H().MouseMove(screen(30, 100));
  H().Pump();
  // What the window shows is what a fresh paint shows with the guide line over it.
  EXPECT_TRUE(Doc().XorImageDrawn);
  EXPECT_EQ(PixelsAFreshPaintChanges(*edit), 0) << "the scroll left pieces of the guide line";
  // Read while the button is still held: the widths change at the release. The result is then 30
  // more, the pointer's last sideways distance; the scrolling and the earlier stop at 20 add
  // nothing.
  const Integer start = table->Fmt.ColStarts[1];
  H().MouseUp(platform::mbLeft, screen(30, 100));
  H().Pump();
  EXPECT_EQ(PixelsAFreshPaintChanges(*edit), 0) << "the release left pixels a fresh paint does not show";
  EXPECT_EQ(table->Fmt.ColStarts[1], start + 30);
}

// A read-only editor shows the guide line too; the release changes nothing.
TEST_F(RuleDragTest, AReadOnlyEditorShowsTheGuideLineAndKeepsTheWidths) {
  edit->SetReadOnly(true);
  const Integer start = table->Fmt.ColStarts[1];
  EXPECT_EQ(DragRuleWatchingTheWindow(*edit, Doc(), *table, 1), start);
  EXPECT_TRUE(resizes.empty());
}

// A table in a cell: its rules are dragged in the cell's editor, whose own window shows the
// guide line.
TEST_F(RuleDragTest, TheGuideLineOfATableInACellShowsOnTheCellsEditor) {
  // Wide cells give the inner table room for its rule to move 40 pixels.
  for (Integer c = 0; c < 3; ++c) table->GetCells(1, c)->SetBestWidth(120);
  TZTTableItemInfo& inner = PutTableIn(*table->GetCells(1, 1));
  table->Changed();
  edit->Format();
  table->EditCell(1, 1);
  H().Pump();
  Integer row = -1, col = -1;
  TZTTableInplaceEdit* cellEditor = table->GetEditedCell(row, col);
  ASSERT_NE(cellEditor, nullptr);
  // The cell's editor must hold the very same table object, not a copy, or the positions read from
  // inner would not be those of the table being dragged.
  ASSERT_EQ(cellEditor->ZTData->GetItem(0), &inner);
  const Integer start = inner.Fmt.ColStarts[1];
  EXPECT_EQ(DragRuleWatchingTheWindow(*cellEditor, *cellEditor->ZTData, inner, 0), start + 40);
}

TEST_F(RuleDragTest, ClicksOnTheOuterBordersSelectAColumnOrARow) {
  const Integer x = table->GetCells(0, 1)->Left() + 4;
  table->MouseDown(platform::mbLeft, {}, x, 1, 1, &Doc());
  table->MouseUp(platform::mbLeft, {}, x, 1, 1, &Doc());
  Integer top = 0, left = 0, cols = 0, rows = 0;
  ASSERT_TRUE(table->GetNormalizedSelectionBounds(false, top, left, cols, rows));
  EXPECT_EQ((std::vector<Integer>{top, left, rows, cols}), (std::vector<Integer>{0, 1, 3, 1}));
  const Integer y = table->GetCells(2, 0)->Top() + 4;
  // The row is checked right after the press, before any release, and it replaces the column
  // selected above.
  table->MouseDown(platform::mbLeft, {}, 1, y, 1, &Doc());
  ASSERT_TRUE(table->GetNormalizedSelectionBounds(false, top, left, cols, rows));
  EXPECT_EQ((std::vector<Integer>{top, left, rows, cols}), (std::vector<Integer>{2, 0, 1, 3}));
}

// The press alone selects no cells; the selection appears once the pointer has moved to another
// cell. From (0,0) to (1,2) that makes two rows and three columns. The centres of the cells are
// used to stay clear of the rules.
TEST_F(RuleDragTest, DraggingAcrossCellsSelectsThem) {
  auto centre = [&](Integer r, Integer c) {
    const TZTTableCellData& cell = *table->GetCells(r, c);
    return std::make_pair(cell.Left() + cell.Width() / 2, cell.Top() + cell.Height() / 2);
  };
  auto [x0, y0] = centre(0, 0);
  auto [x1, y1] = centre(1, 2);
  const platform::TShiftState held{platform::ssLeft};
  table->MouseDown(platform::mbLeft, held, x0, y0, 1, &Doc());
  EXPECT_FALSE(table->State.Contains(zttsSelExists));
  table->MouseMove(held, x1, y1, 1, &Doc());
  table->MouseUp(platform::mbLeft, {}, x1, y1, 1, &Doc());
  Integer top = 0, left = 0, cols = 0, rows = 0;
  ASSERT_TRUE(table->GetNormalizedSelectionBounds(false, top, left, cols, rows));
  EXPECT_EQ((std::vector<Integer>{top, left, rows, cols}), (std::vector<Integer>{0, 0, 2, 3}));
  // A right click inside the selection keeps it.
  table->MouseDown(platform::mbRight, {}, x0, y0, 1, &Doc());
  EXPECT_TRUE(table->State.Contains(zttsSelExists));
}

}  // namespace
}  // namespace zt::table_test
