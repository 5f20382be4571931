// Editing one cell in place through the editor: typing lands in the cell, Tab moves between
// cells (appending a row past the last one), leaving folds the cell's history into the holding
// editor, and undo and redo from the holding editor reopen the cell and step through it.
#include <climits>

#include "layout/draw_item_lookup.h"
#include "model/items/control_items.h"
#include "platform/ui/std_buttons.h"
#include "tables/table_inplace_edit.h"
#include "platform/ui/message_queue.h"
#include "tables/table_settings.h"
#include "tests/tables/table_paint_support.h"
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

using Lines = std::vector<std::string>;

class CellEditingTest : public TableEditorFixture {
 protected:
  void TearDown() override {
    TableTabAddsRow = true;
    TableEditorFixture::TearDown();
  }
  // "row:col text" of the open editor; "none" without one.
  std::string Edited() {
    Integer row = -1, col = -1;
    TZTTableInplaceEdit* editor = table->GetEditedCell(row, col);
    if (!editor) return "none";
    return std::to_string(row) + ":" + std::to_string(col) + " " + CellText(*editor->ZTData);
  }
  void Leave() {
    table->DestroyInplace(true);
    H().Pump();
  }
};

TEST_F(CellEditingTest, TypedTextGoesIntoTheCellAndStaysThereAfterLeaving) {
  table->EditCell(1, 1);
  EXPECT_EQ(Edited(), "1:1 e");
  Type(u"XY");
  EXPECT_EQ(Edited(), "1:1 XYe");
  EXPECT_TRUE(edit->Modified());
  Leave();
  EXPECT_EQ(Edited(), "none");
  EXPECT_EQ(Grid(), (Lines{"a b c", "d XYe f", "g h i"}));
  // The typing became one group of the holding editor.
  EXPECT_EQ(UndoGroups(), (std::vector<std::string>{std::to_string(ztutModifyItem) + "/"}));
}

TEST_F(CellEditingTest, LeavingWithoutEditsLeavesNoUndoGroup) {
  table->EditCell(0, 0);
  Leave();
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(Grid(), (Lines{"a b c", "d e f", "g h i"}));
}

TEST_F(CellEditingTest, UndoAndRedoFromTheHoldingEditorReopenTheCell) {
  table->EditCell(1, 1);
  Type(u"XY");
  Leave();
  // The cell left is one step: the undo reopens the cell and takes back all that was typed.
  edit->Undo();
  H().Pump();
  EXPECT_EQ(Edited(), "1:1 e");
  Leave();
  EXPECT_EQ(Grid(), (Lines{"a b c", "d e f", "g h i"}));
  EXPECT_EQ(edit->UndoAction(), ztutNone);
  // Redo reopens the cell once more and puts the characters back.
  edit->Redo();
  H().Pump();
  EXPECT_EQ(Edited(), "1:1 XYe");
  Leave();
  EXPECT_EQ(Grid(), (Lines{"a b c", "d XYe f", "g h i"}));
  EXPECT_EQ(edit->RedoAction(), ztutNone);
}

TEST_F(CellEditingTest, UndoInTheCellWithNothingOfItsOwnUndoesTheHoldingEditor) {
  table->EditCell(0, 0);
  Type(u"Q");
  Leave();
  table->EditCell(2, 2);
  edit->Undo();  // the open cell has no history: the folded typing of cell (0, 0) is taken back
  H().Pump();
  EXPECT_EQ(Edited(), "0:0 a");
  Leave();
  EXPECT_EQ(Grid(), (Lines{"a b c", "d e f", "g h i"}));
}

// A search or any other caller that chooses a cell of a table in an editor leaves the cell open
// for typing, with the selection the cell had.
TEST_F(CellEditingTest, ChoosingACellOpensItsEditorOnTheCellsSelection) {
  SetText(*table->GetCells(1, 0), u"dog");
  edit->Format();
  SetSelectionBounds(*table->GetCells(1, 0), 0, 2, 0, 3);
  const TZTTableStoreSubZTData where(1, 0);
  table->ChooseSubZTData(&where);
  EXPECT_EQ(Edited(), "1:0 dog");
  EXPECT_EQ(std::make_pair(table->ChosenCellRow, table->ChosenCellCol), std::make_pair(1, 0));
  Integer row = -1, col = -1;
  TZTTableInplaceEdit* editor = table->GetEditedCell(row, col);
  ASSERT_NE(editor, nullptr);
  TZTEditZTData& cellEdit = editor->EditData();
  EXPECT_EQ(std::make_pair(cellEdit.GetCurItemNo(), cellEdit.GetOffsetInCurItem()), std::make_pair(0, 3));
  Type(u"X");  // replaces the selected "o"
  EXPECT_EQ(Edited(), "1:0 dXg");
  Leave();
  EXPECT_EQ(Grid(), (Lines{"a b c", "dXg e f", "g h i"}));
}

// The nested table moves into its outer cell's editor before its own cell opens inside that.
TEST_F(CellEditingTest, ChoosingACellOfANestedTableOpensTheOuterCellThenTheInner) {
  TZTTableCellData& outerCell = *table->GetCells(1, 1);
  outerCell.Clear();
  auto made = std::make_unique<TZTTableItemInfo>(1, 2, &outerCell);
  TZTTableItemInfo* inner = made.get();
  inner->ParaNo = 0;
  SetText(*inner->GetCells(0, 0), u"x");
  SetText(*inner->GetCells(0, 1), u"yz");
  outerCell.AddItem(u"", std::move(made));
  edit->Format();
  SetSelectionBounds(*inner->GetCells(0, 1), 0, 2, 0, 3);
  const TZTTableStoreSubZTData where(0, 1);
  inner->ChooseSubZTData(&where);
  EXPECT_EQ(Edited(), "1:1 #");  // the outer cell's editor holds the nested table
  Integer row = -1, col = -1;
  TZTTableInplaceEdit* innerEditor = inner->GetEditedCell(row, col);
  ASSERT_NE(innerEditor, nullptr);
  EXPECT_EQ(CellText(*innerEditor->ZTData), "yz");
  Type(u"Q");
  EXPECT_EQ(CellText(*innerEditor->ZTData), "yQ");
  Leave();
  EXPECT_EQ(Edited(), "none");
  EXPECT_EQ(CellText(*inner->GetCells(0, 1)), "yQ");
}

TEST_F(CellEditingTest, TabAndShiftTabMoveBetweenCells) {
  table->EditCell(0, 1);
  Press(platform::VK_TAB);
  EXPECT_EQ(Edited(), "0:2 c");
  Press(platform::VK_TAB);
  EXPECT_EQ(Edited(), "1:0 d");
  Type(u"Z");
  Press(platform::VK_TAB, {platform::ssShift});
  EXPECT_EQ(Edited(), "0:2 c");
  Leave();
  EXPECT_EQ(Grid(), (Lines{"a b c", "Zd e f", "g h i"}));
}

TEST_F(CellEditingTest, ShiftTabInTheFirstCellBeepsAndStays) {
  table->EditCell(0, 0);
  const std::size_t beeps = Beeps();
  Press(platform::VK_TAB, {platform::ssShift});
  EXPECT_EQ(Edited(), "0:0 a");
  EXPECT_GT(Beeps(), beeps);
}

TEST_F(CellEditingTest, TabInTheLastCellAppendsARowUnlessSwitchedOff) {
  table->EditCell(2, 2);
  Press(platform::VK_TAB);
  EXPECT_EQ(Edited(), "3:0 ");
  Leave();
  EXPECT_EQ(Grid(), (Lines{"a b c", "d e f", "g h i", "  "}));

  TableTabAddsRow = false;
  table->EditCell(3, 2);
  const std::size_t beeps = Beeps();
  Press(platform::VK_TAB);
  EXPECT_EQ(Edited(), "3:2 ");
  EXPECT_GT(Beeps(), beeps);
  EXPECT_EQ(table->RowCount(), 4);
}

TEST_F(CellEditingTest, CtrlTabTypesATabCharacter) {
  table->EditCell(0, 0);
  Press(platform::VK_TAB, {platform::ssCtrl});
  // Still in the same cell, with the tab typed before the text.
  const std::string edited = Edited();
  EXPECT_EQ(edited.substr(0, 4), "0:0 ");
  EXPECT_NE(edited, "0:0 a");
  EXPECT_EQ(edited.back(), 'a');
}

TEST_F(CellEditingTest, EditorHeightIsCappedAndTheEditorScrollsItself) {
  table->EditCell(0, 0);
  Integer row = -1, col = -1;
  TZTTableInplaceEdit* editor = table->GetEditedCell(row, col);
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->NormalScrolling);
  for (const Integer height : {20000, INT_MAX}) {
    table->SetInplaceBounds(5, 5, 100, height);
    EXPECT_EQ(editor->Height(), 10000) << height;
    EXPECT_TRUE(editor->NormalScrolling) << height;
  }
}

TEST_F(CellEditingTest, AGridOperationClosesTheEditorWithTheTypedTextInTheCell) {
  table->EditCell(0, 0);
  Type(u"W");
  table->InsertRows(0, 1, -1, false);
  EXPECT_EQ(Edited(), "none");
  EXPECT_EQ(Grid(), (Lines{"  ", "Wa b c", "d e f", "g h i"}));
  edit->Undo();  // the row
  H().Pump();
  EXPECT_EQ(Grid(), (Lines{"Wa b c", "d e f", "g h i"}));
}

TEST_F(CellEditingTest, AClickInACellOpensTheEditorWhereTheCellIs) {
  TZTTableCellData* cell = table->GetCells(1, 2);
  const Integer x = cell->Left() + 2, y = cell->Top() + cell->Height() / 2;
  table->MouseDown(platform::mbLeft, {}, x, y, 1, &Doc());
  table->MouseUp(platform::mbLeft, {}, x, y, 1, &Doc());
  H().Pump();
  Integer row = -1, col = -1;
  TZTTableInplaceEdit* editor = table->GetEditedCell(row, col);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Edited(), "1:2 f");
  EXPECT_EQ(editor->Left(), table->MyLeft + cell->Left());
  EXPECT_EQ(editor->Width(), cell->Width());
  Type(u"K");
  EXPECT_EQ(Edited(), "1:2 Kf");
  EXPECT_FALSE(table->State.Contains(zttsSelExists));
}

TEST_F(CellEditingTest, ArrowsOutOfTheTableLeaveTheCaretBesideIt) {
  table->EditCell(0, 1);
  Press(platform::VK_UP);
  EXPECT_EQ(Edited(), "none");
  EXPECT_EQ(Caret(), "1:0");
  table->EditCell(2, 1);
  Press(platform::VK_END);
  Press(platform::VK_DOWN);
  EXPECT_EQ(Edited(), "none");
  EXPECT_EQ(Caret(), "1:1");
}

TEST_F(CellEditingTest, DraggingFromTheEditedCellTurnsItIntoACellSelection) {
  TZTTableCellData* first = table->GetCells(0, 0);
  TZTTableCellData* last = table->GetCells(1, 1);
  const Integer x0 = first->Left() + 2, y0 = first->Top() + 3;
  const Integer x1 = last->Left() + 2, y1 = last->Top() + 3;
  table->MouseDown(platform::mbLeft, {}, x0, y0, 1, &Doc());
  EXPECT_EQ(Edited(), "0:0 a");
  table->MouseMove({platform::ssLeft}, x1, y1, 1, &Doc());
  table->MouseUp(platform::mbLeft, {}, x1, y1, 1, &Doc());
  H().Pump();
  EXPECT_EQ(Edited(), "none");
  Integer top = -1, left = -1, rows = 0, cols = 0;
  ASSERT_TRUE(table->GetNormalizedSelectionBounds(true, top, left, cols, rows));
  EXPECT_EQ((std::vector<Integer>{top, left, rows, cols}), (std::vector<Integer>{0, 0, 2, 2}));
  EXPECT_EQ(Grid(), (Lines{"a b c", "d e f", "g h i"}));
}

TEST_F(CellEditingTest, ARuleDragPutsTheEditorAsideAndReopensIt) {
  table->EditCell(1, 0);
  Type(u"R");
  const Integer x = table->Fmt.ColStarts[1] - 1, y = table->Fmt.RowStarts[1] + 3;
  table->MouseDown(platform::mbLeft, {}, x, y, 1, &Doc());
  EXPECT_EQ(Edited(), "none");
  table->MouseMove({platform::ssLeft}, x + 20, y, 1, &Doc());
  table->MouseUp(platform::mbLeft, {}, x + 20, y, 1, &Doc());
  H().Pump();
  EXPECT_EQ(Edited(), "1:0 Rd");
  Type(u"S");
  EXPECT_EQ(Edited(), "1:0 RSd");
}

// Putting the editor aside (a rule drag, an unmerge) keeps cells selected in a table inside the
// edited cell: reopened, the editor shows the same inner selection.
TEST_F(CellEditingTest, TheEditorPutAsideKeepsTheSelectionOfATableInItsCell) {
  PutTableIn(*table->GetCells(1, 1));
  table->Changed();
  edit->Format();
  table->EditCell(1, 1);
  Integer row = -1, col = -1;
  TZTTableInplaceEdit* editor = table->GetEditedCell(row, col);
  ASSERT_NE(editor, nullptr);
  auto* inner = dynamic_cast<TZTTableItemInfo*>(editor->EditData().GetItem(0));
  ASSERT_NE(inner, nullptr);
  inner->Select(0, 0, 1, 1);
  ASSERT_EQ(editor->EditData().PartialSelectedItem(), inner);
  table->SaveInplace();
  EXPECT_EQ(Edited(), "none");
  table->RestoreInplace();
  editor = table->GetEditedCell(row, col);
  ASSERT_NE(editor, nullptr);
  inner = dynamic_cast<TZTTableItemInfo*>(editor->EditData().GetItem(0));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(editor->EditData().PartialSelectedItem(), inner);
  Integer r = -1, c = -1, ro = 0, co = 0;
  EXPECT_TRUE(inner->GetSelectionBounds(r, c, ro, co));
  EXPECT_EQ((std::vector<Integer>{r, c, ro, co}), (std::vector<Integer>{0, 0, 1, 1}));
}

TEST_F(CellEditingTest, TheOpenEditorFollowsTheTablesPaddings) {
  table->EditCell(0, 0);
  Integer row = -1, col = -1;
  TZTTableInplaceEdit* editor = table->GetEditedCell(row, col);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->LeftMargin(), table->PixelsX(table->CellHPadding()));
  table->SetCellHPadding(7);
  table->SetCellVPadding(4);
  ASSERT_EQ(table->GetEditedCell(row, col), editor);
  EXPECT_EQ((std::vector<Integer>{editor->LeftMargin(), editor->RightMargin(), editor->TopMargin()}),
            (std::vector<Integer>{table->PixelsX(7), table->PixelsX(7), table->PixelsY(4)}));
  EXPECT_EQ(editor->Width(), table->GetCells(0, 0)->Width());
}

// The table is as tall while a cell is edited as it is with the same text once the editor has
// closed: the editor's document counts the paddings as its margins, the cell's does not.
TEST_F(CellEditingTest, TheTableIsAsTallWhileACellIsEditedAsAfterwards) {
  table->SetCellVPadding(3);
  edit->Format();
  auto tableHeight = [&] { return Doc().DrawItems[table->DrawItemNo]->Height; };
  for (const char16_t* added : {u"x", u"\r\nnext line", u"\r\n\r\ntwo more"}) {
    SCOPED_TRACE(edit_test::Utf8(added));
    table->EditCell(1, 1);
    edit->InsertText(added);
    const Integer editing = tableHeight();
    Leave();
    EXPECT_EQ(editing, tableHeight());
  }
}

// A cell being edited counts with its content when the whole document is formatted (a resize,
// a program's Format): its editor draws on a canvas of its own, which measures alike.
TEST_F(CellEditingTest, AWideCellBeingEditedKeepsTheDocumentAsWideWhenFormatted) {
  SetText(*table->GetCells(1, 1), std::u16string(70, u'w'));
  table->Changed();
  edit->Format();
  const Integer wide = Doc().DocumentWidth;
  ASSERT_GT(wide, 700);
  table->EditCell(1, 1);
  edit->Format();
  EXPECT_EQ(Doc().DocumentWidth, wide);
}

TEST_F(CellEditingTest, AnEditInTheHoldingEditorIsUndoneBeforeTheCellTyping) {
  table->EditCell(1, 1);
  Type(u"X");
  Leave();
  PutCaret(0, 1);
  edit->InsertText(u"M");
  EXPECT_EQ(ItemText(0), "Mbefore");
  edit->Undo();
  H().Pump();
  EXPECT_EQ(ItemText(0), "before");
  EXPECT_EQ(Grid(), (Lines{"a b c", "d Xe f", "g h i"}));
  edit->Undo();
  H().Pump();
  EXPECT_EQ(Edited(), "1:1 e");
}

// Growth within the table's minimal width reformats the table's item only; a cell whose content
// no longer fits the document width makes the whole document format again.
TEST_F(CellEditingTest, ACellGrowingPastTheDocumentWidthFormatsTheWholeDocument) {
  table->EditCell(1, 1);
  const int before = edit->Log().fullFormats;
  Type(u"xy");
  EXPECT_EQ(edit->Log().fullFormats, before);
  Type(std::u16string(60, u'W'));
  EXPECT_GT(edit->Log().fullFormats, before);
  EXPECT_EQ(Edited(), "1:1 xy" + std::string(60, 'W') + "e");
}

// The open editor stays over its cell while the holding editor scrolls.
TEST_F(CellEditingTest, TheEditorFollowsItsCellWhenTheDocumentScrolls) {
  for (int i = 0; i < 80; ++i) Doc().AddNL(u"line", 0, 0);
  edit->Format();
  table->EditCell(1, 1);
  Integer row = -1, col = -1;
  TZTTableInplaceEdit* editor = table->GetEditedCell(row, col);
  ASSERT_NE(editor, nullptr);
  const Integer top = editor->Top(), left = editor->Left();
  const Integer offs = Doc().GetVOffs();
  edit->ScrollTo(40);
  const Integer moved = Doc().GetVOffs() - offs;
  ASSERT_GT(moved, 0);
  ASSERT_EQ(table->GetEditedCell(row, col), editor);
  EXPECT_EQ(editor->Top(), top - moved);
  EXPECT_EQ(editor->Left(), left);
}

// Lines typed into the open editor grow its row: an embedded control below the table follows
// the text it stands in, down by as much as the table grew.
TEST_F(CellEditingTest, AControlBelowTheTableFollowsWhenTheEditedRowGrows) {
  auto* button = new platform::TButton;
  button->SetBounds(0, 0, 50, 20);
  Doc().AddItem(u"", std::make_unique<TZTControlItemInfo>(&Doc(), button, ztvaBaseline));
  edit->Format();
  table->EditCell(1, 1);
  Integer row = -1, col = -1;
  ASSERT_NE(table->GetEditedCell(row, col), nullptr);
  const Integer tableHeight = Doc().DrawItems[FirstDrawItemOf(Doc(), 1)]->Height;
  const Integer top = button->Top();
  edit->InsertText(u"\r\nnext line\r\none more");
  const Integer grown = Doc().DrawItems[FirstDrawItemOf(Doc(), 1)]->Height - tableHeight;
  ASSERT_GT(grown, 0);
  EXPECT_EQ(button->Top(), top + grown);
  EXPECT_EQ(button->Parent(), edit.get());
}

// Down and Up between cells keep the caret's column of characters, also across a shorter cell.
TEST_F(CellEditingTest, VerticalMovesBetweenCellsKeepTheCaretColumn) {
  SetText(*table->GetCells(0, 1), u"abcdef");
  SetText(*table->GetCells(1, 1), u"uv");
  SetText(*table->GetCells(2, 1), u"pqrstu");
  table->Changed();
  edit->Format();
  table->EditCell(0, 1);
  for (int i = 0; i < 4; ++i) Press(platform::VK_RIGHT);
  auto caret = [&] {
    Integer row = -1, col = -1;
    TZTTableInplaceEdit* editor = table->GetEditedCell(row, col);
    if (!editor) return std::string("none");
    TZTEditZTData& data = editor->EditData();
    return std::to_string(row) + ":" + std::to_string(col) + " @" + std::to_string(data.GetOffsetInCurItem());
  };
  EXPECT_EQ(caret(), "0:1 @5");
  Press(platform::VK_DOWN);
  EXPECT_EQ(caret(), "1:1 @3");
  Press(platform::VK_DOWN);
  EXPECT_EQ(caret(), "2:1 @5");
  Press(platform::VK_UP);
  Press(platform::VK_UP);
  EXPECT_EQ(caret(), "0:1 @5");
}

// The grid shows where the edited cell has no border of its own: "l r t b" for the sides found
// drawn at the middle of each edge of the editor ("-" where none is).
TEST_F(CellEditingTest, TheGridShowsTheSidesTheCellDoesNotDraw) {
  struct GridCase {
    const char* name;
    TZTStyleLength cellBorderWidth;
    bool left, top, right, bottom;  // the cell's visible sides
    bool readOnly;
    std::string drawn;
  };
  const std::vector<GridCase> cases = {
      {"no cell borders: a rectangle", 0, true, true, true, true, false, "l r t b"},
      {"borders all shown: nothing", 1, true, true, true, true, false, "- - - -"},
      {"left and bottom hidden", 1, false, true, true, false, false, "l - - b"},
      {"read-only: no grid", 0, true, true, true, true, true, "- - - -"},
  };
  const platform::TPenStyle oldStyle = TableGridPenStyle;
  const platform::TColor oldColor = TableGridColor;
  TableGridPenStyle = platform::psSolid;
  TableGridColor = platform::clRed;
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetReadOnly(false);
    table->DestroyInplace(true);
    table->SetCellBorderWidth(c.cellBorderWidth);
    table->GetCells(1, 1)->VisibleBorders()->SetValues(c.left, c.top, c.right, c.bottom);
    edit->Format();
    table->EditCell(1, 1);
    Integer row = -1, col = -1;
    TZTTableInplaceEdit* editor = table->GetEditedCell(row, col);
    ASSERT_NE(editor, nullptr);
    edit->SetReadOnly(c.readOnly);
    const Integer w = editor->ClientWidth(), h = editor->ClientHeight();
    auto bmp = WhiteBitmap(w, h);
    editor->PaintGrid(*bmp->Canvas());
    auto red = [&](Integer x, Integer y) { return bmp->GetPixel(x, y) == RGBOf(platform::clRed); };
    const std::string drawn = std::string(red(0, h / 2) ? "l" : "-") + " " + (red(w - 1, h / 2) ? "r" : "-") + " " +
                              (red(w / 2, 0) ? "t" : "-") + " " + (red(w / 2, h - 1) ? "b" : "-");
    EXPECT_EQ(drawn, c.drawn);
  }
  edit->SetReadOnly(false);
  TableGridPenStyle = oldStyle;
  TableGridColor = oldColor;
}

// The click that opened the editor counts towards its double and triple clicks: a late press
// forgets it; the system's double click while it counts is the triple click, sent to the root
// viewer and not handled as a double click here.
TEST_F(CellEditingTest, TheOpeningClickCountsTowardsATripleClick) {
  table->EditCell(1, 1);
  Integer row = -1, col = -1;
  TZTTableInplaceEdit* editor = table->GetEditedCell(row, col);
  ASSERT_NE(editor, nullptr);
  const platform::LPARAM at = platform::MakeLParam(2, 2);
  editor->FClickTime = platform::GetMessageTime() + 1;  // not yet: a press "before" it is late
  editor->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at);
  editor->Perform(platform::WM_LBUTTONUP, 0, at);
  EXPECT_EQ(editor->FClickTime, 0u);
  editor->FClickTime = 7;
  const std::size_t queued = platform::QueuedMessageCount();
  editor->Perform(platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, at);
  EXPECT_EQ(editor->FClickTime, 0u);
  EXPECT_EQ(platform::QueuedMessageCount(), queued + 1);
  H().Pump();
  EXPECT_EQ(table->GetEditedCell(row, col), editor);
}

// A drag that starts inside the edited cell and leaves it grows a cell selection through the
// holding viewer; the release closes the editor and leaves the cells selected.
TEST_F(CellEditingTest, ADragFromInsideTheCellEditorSelectsCells) {
  table->EditCell(0, 0);
  Integer row = -1, col = -1;
  TZTTableInplaceEdit* editor = table->GetEditedCell(row, col);
  ASSERT_NE(editor, nullptr);
  TZTTableCellData* target = table->GetCells(1, 1);
  const TZTTableCellData* start = table->GetCells(0, 0);
  // The target cell's middle in the editor's client coordinates.
  const Integer tx = target->Left() - start->Left() + 4, ty = target->Top() - start->Top() + 4;
  editor->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MakeLParam(2, 2));
  editor->Perform(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, platform::MakeLParam(tx, ty));
  EXPECT_TRUE(table->State.Contains(zttsSelExists));
  editor->Perform(platform::WM_LBUTTONUP, 0, platform::MakeLParam(tx, ty));
  H().Pump();
  EXPECT_EQ(Edited(), "none");
  Integer top = -1, left = -1, rows = 0, cols = 0;
  ASSERT_TRUE(table->GetNormalizedSelectionBounds(false, top, left, cols, rows));
  EXPECT_EQ((std::vector<Integer>{top, left, rows, cols}), (std::vector<Integer>{0, 0, 2, 2}));
}

}  // namespace
}  // namespace zt::table_test
