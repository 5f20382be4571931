// Drops onto a position inside a table cell: the cell's editor opens with the caret at the drop
// position and its document takes what is dropped; a selection of the holding document moved
// into a cell leaves the holding document.
#include "editor/undo_lists.h"
#include "foundation/text/item_text.h"
#include "layout/doc_transforms.h"
#include "layout/drop_source.h"
#include "tables/table_inplace_edit.h"
#include "tests/editor/edit_case_support.h"
#include "tests/editor/full_pass_check.h"
#include "tests/tables/table_editing_support.h"
#include "viewer/drop_target.h"

namespace zt::table_test {
namespace {

using Lines = std::vector<std::string>;
using platform::UINT;

class TableDrop : public TableEditorFixture {
 protected:
  // Drags `data` over the editor and drops it at the client point.
  UINT DropAt(platform::TDataObject& data, platform::TPoint client, UINT allowed = platform::DROPEFFECT_COPY) {
    return edit_test::DropOnto(*edit, data, edit->ClientToScreen(client), allowed);
  }
  // A client point past the end of the text of cell (row, col).
  platform::TPoint AfterCellText(Integer row, Integer col) {
    TZTTableCellData* cell = table->GetCells(row, col);
    Integer x = 0, y = 0;
    EXPECT_TRUE(GetItemClientCoords(*cell, 0, x, y));
    return {x + 40, y + 2};
  }
  void Leave() {
    table->DestroyInplace(true);
    H().Pump();
  }
};

TEST_F(TableDrop, TextFromAnotherProgramGoesIntoTheCellUnderThePointer) {
  platform::TMemoryDataObject data;
  data.SetData(platform::CF_UNICODETEXT, UnicodeToRaw(u"!") + std::string(2, '\0'));
  const std::size_t beeps = Beeps();
  EXPECT_EQ(DropAt(data, AfterCellText(1, 1)), platform::DROPEFFECT_COPY);
  EXPECT_EQ(Beeps(), beeps);
  Integer row = -1, col = -1;
  ASSERT_NE(table->GetEditedCell(row, col), nullptr);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);
  Leave();
  EXPECT_EQ(Grid(), (Lines{"a b c", "d e! f", "g h i"}));
  EXPECT_EQ(CellText(Doc()), "before|#|after");
}

// The open cell editor is a window of its own with its own drop target.
TEST_F(TableDrop, ADropOnTheOpenCellEditorGoesIntoItsCell) {
  table->EditCell(0, 2);
  Integer row = -1, col = -1;
  TZTTableInplaceEdit* cellEditor = table->GetEditedCell(row, col);
  ASSERT_NE(cellEditor, nullptr);
  TZTDropTarget* target = cellEditor->DropTarget();
  ASSERT_NE(target, nullptr);
  platform::TMemoryDataObject data;
  data.SetData(platform::CF_UNICODETEXT, UnicodeToRaw(u"?") + std::string(2, '\0'));
  const platform::TPoint at = cellEditor->ClientToScreen({40, 2});
  UINT effect = platform::DROPEFFECT_COPY;
  target->DragEnter(data, 0, at, effect);
  EXPECT_EQ(effect, platform::DROPEFFECT_COPY);
  effect = platform::DROPEFFECT_COPY;
  target->Drop(data, 0, at, effect);
  EXPECT_EQ(effect, platform::DROPEFFECT_COPY);
  Leave();
  EXPECT_EQ(Grid(), (Lines{"a b c?", "d e f", "g h i"}));
}

TEST_F(TableDrop, ASelectionMovedIntoACellLeavesTheHoldingDocument) {
  SetSelectionBounds(Doc(), 0, 1, 0, 7);  // "before"
  TZTDropSource* source = nullptr;
  Integer ok = 0;
  ASSERT_TRUE(Doc().InitDragging(source, ok));
  Doc().State.Include(ztstCanDragDropDeleteSelection);
  EXPECT_EQ(DropAt(*source, AfterCellText(2, 0), ok), platform::DROPEFFECT_MOVE);
  EXPECT_FALSE(Doc().State.Contains(ztstCanDragDropDeleteSelection));
  Doc().DoneDragging(false);
  Leave();
  EXPECT_EQ(Grid(), (Lines{"a b c", "d e f", "gbefore h i"}));
  EXPECT_EQ(CellText(Doc()), "|#|after");
}

// A drag from another editor of text, a table and text dropped after the text of a cell that
// holds a table of its own: the outer table is as tall, row for row, with the cell open as once
// it closed.
TEST_F(TableDrop, ATableDroppedIntoACellHoldingATableLeavesTheRowsAsTheClosedCellMakesThem) {
  TZTTableCellData& cell = *table->GetCells(1, 1);
  PutTableIn(cell);
  cell.AddNL(u"tail", 0, 0);
  table->Changed();
  edit->Format();

  edit_test::TTestEdit source;
  source.SetStyle(&style);
  source.SetParent(form.get());
  source.SetBounds(10, 320, 300, 100);
  source.HandleNeeded();
  source.AddNL(u"alpha beta gamma", 0, 0);
  auto dragged = std::make_unique<TZTTableItemInfo>(2, 2, source.ZTData);
  dragged->ParaNo = 0;
  NameCells(*dragged);
  source.AddItem(u"", std::move(dragged));
  source.AddNL(u"zeta eta theta", 0, 0);
  source.Format();
  source.SelectAll();
  TZTDropSource* data = nullptr;
  Integer allowed = 0;
  ASSERT_TRUE(source.ZTData->InitDragging(data, allowed));
  ASSERT_NE(data, nullptr);

  Integer x = 0, y = 0;
  const Integer tail = cell.GetZTData()->ItemCount() - 1;
  ASSERT_TRUE(GetItemClientCoords(cell, tail, x, y));
  EXPECT_EQ(DropAt(*data, {x + 30, y + 2}), platform::DROPEFFECT_COPY);
  Integer row = -1, col = -1;
  ASSERT_NE(table->GetEditedCell(row, col), nullptr);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);
  const Integer openHeight = table->Fmt.FHeight;
  const std::vector<Integer> openRows = table->Fmt.RowHeights.Values();
  Leave();
  EXPECT_EQ(table->Fmt.FHeight, openHeight);
  EXPECT_EQ(table->Fmt.RowHeights.Values(), openRows);
  // The inner table, "tail", the dragged text, table and text.
  EXPECT_EQ(cell.GetZTData()->ItemCount(), 5);
}

// A drop into a cell of a table inside a cell opens both cells' editors; undone from the holding
// editor, the inner cell is laid out again with what it held before, as a full pass lays it out.
TEST_F(TableDrop, ADropIntoACellOfATableInACellIsUndoneToTheLayoutOfAFullPass) {
  TZTTableCellData& cell = *table->GetCells(1, 1);
  TZTTableItemInfo& inner = PutTableIn(cell);
  SetText(*inner.GetCells(0, 1), u"b b b b b b b b b b b b");
  cell.AddNL(u"tail", 0, 0);
  table->Changed();
  edit->Format();
  const std::string before = edit_test::NativeBytes(*edit);
  ASSERT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");

  platform::TMemoryDataObject data;
  data.SetData(platform::CF_UNICODETEXT, UnicodeToRaw(u"dropped words") + std::string(2, '\0'));
  Integer x = 0, y = 0;
  ASSERT_TRUE(GetItemClientCoords(cell, 0, x, y));
  const TZTTableCellData& target = *inner.GetCells(0, 1);
  EXPECT_EQ(DropAt(data, {x + target.Left() + 5, y + target.Top() + 4}), platform::DROPEFFECT_COPY);
  Integer row = -1, col = -1;
  ASSERT_NE(inner.GetEditedCell(row, col), nullptr);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 1);
  Leave();
  EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");

  edit->Undo();
  H().Pump();
  EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
  Leave();
  EXPECT_EQ(edit_test::NativeBytes(*edit), before);
}


// ---- Moves that involve a cell: each is one undo step, and a drop inserts where its caret showed.

class TableMove : public TableDrop {
 protected:
  // Starts a drag of the selection as a press and a move of the mouse do.
  TZTDropSource* Drag(TCustomZTFormattedData& from, Integer& allowed) {
    TZTDropSource* source = nullptr;
    EXPECT_TRUE(from.InitDragging(source, allowed));
    from.GetAbsoluteRootData()->State.Include(ztstCanDragDropDeleteSelection);
    return source;
  }
  // Ends the drag as DoDrag does after the platform's loop.
  void EndDrag(UINT effect) {
    Doc().DoneDragging(effect == platform::DROPEFFECT_MOVE && Doc().State.Contains(ztstCanDragDropDeleteSelection));
  }
  std::string Text() {
    table->DestroyInplace(true);
    return edit_test::NativeBytes(*edit);
  }
};

// "alpha beta", "gamma", a table whose only cell holds a table, "omega beta": "beta" of the last
// line moved just before the inner table lands there.
TEST_F(TableMove, ASelectionMovedBeforeATableThatIsACellsOnlyItemLandsThere) {
  edit->Clear();
  edit->AddNL(u"alpha beta", 0, 0);
  edit->AddNL(u"gamma", 0, 0);
  auto made = std::make_unique<TZTTableItemInfo>(1, 1, &Doc());
  TZTTableItemInfo& outer = *made;
  made->ParaNo = 0;
  TZTTableCellData& cell = *outer.GetCells(0, 0);
  cell.Clear();
  auto inner = std::make_unique<TZTTableItemInfo>(1, 1, &cell);
  inner->ParaNo = 0;
  SetText(*inner->GetCells(0, 0), u"inner");
  cell.AddItem(u"", std::move(inner));
  edit->AddItem(u"", std::move(made));
  edit->AddNL(u"omega beta", 0, 0);
  edit->Format();
  Doc().UndoList->Clear();
  table = &outer;
  const std::string before = Text();

  SetSelectionBounds(Doc(), 3, 7, 3, 11);  // "beta"
  Integer allowed = 0;
  TZTDropSource* source = Drag(Doc(), allowed);
  ASSERT_NE(source, nullptr);
  // A point on the inner table's left border: the caret stands before it in the outer cell.
  Integer x = 0, y = 0, cellX = 0, cellY = 0;
  ASSERT_TRUE(GetItemClientCoords(Doc(), 2, x, y));
  ASSERT_TRUE(GetItemClientCoords(cell, 0, cellX, cellY));
  const platform::TPoint at = edit->ClientToScreen({x + cellX + 2, y + cellY + 3});
  TZTDropTarget* target = edit->DropTarget();
  UINT effect = allowed;
  target->DragEnter(*source, 0, at, effect);
  ASSERT_EQ(effect, platform::DROPEFFECT_MOVE);
  const TZTDragDropCaretInfo* caret = Doc().GetDragDropCaretInfo();
  ASSERT_NE(caret, nullptr);
  ASSERT_EQ(caret->ZTData, cell.GetZTData());
  ASSERT_EQ(caret->ItemNo, 0);
  ASSERT_EQ(caret->ItemOffs, 0);
  effect = allowed;
  target->Drop(*source, 0, at, effect);
  EXPECT_EQ(effect, platform::DROPEFFECT_MOVE);
  EndDrag(effect);
  table->DestroyInplace(true);
  EXPECT_EQ(Doc().GetItemTextW(3), u"omega ");
  EXPECT_EQ(CellText(cell), "beta|#");
  EXPECT_EQ(UndoCount(), 1);
  edit->Undo();
  H().Pump();  // the cell's part of the step
  EXPECT_EQ(Text(), before);
}

// "alpha beta gamma" and a 2 x 2 table: "beta" moved into a cell is one undo step.
TEST_F(TableMove, ASelectionMovedIntoACellIsOneUndoStep) {
  const std::string before = Text();
  SetSelectionBounds(Doc(), 0, 1, 0, 5);  // "befo"
  Integer allowed = 0;
  TZTDropSource* source = Drag(Doc(), allowed);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(DropAt(*source, AfterCellText(1, 0), allowed), platform::DROPEFFECT_MOVE);
  EndDrag(platform::DROPEFFECT_MOVE);
  Leave();
  EXPECT_EQ(Grid(), (Lines{"a b c", "dbefo e f", "g h i"}));
  EXPECT_EQ(CellText(Doc()), "re|#|after");
  EXPECT_EQ(UndoCount(), 1);
  edit->Undo();
  H().Pump();  // the cell's part of the step
  EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
  Leave();
  EXPECT_EQ(Text(), before);
  // Redo puts back the cell's part and the rest as the cell folds them.
  for (int i = 0; i < 4 && edit->RedoAction() != ztutNone; ++i) {
    edit->Redo();
    H().Pump();
    Leave();
  }
  EXPECT_EQ(Grid(), (Lines{"a b c", "dbefo e f", "g h i"}));
  EXPECT_EQ(CellText(Doc()), "re|#|after");
}

// Text selected in an open cell and dragged with the mouse onto the holding editor's text moves
// there, as one undo step; the drag runs from the holding document, which outlives the cell
// editor the drop closes.
TEST_F(TableMove, TextDraggedOutOfAnOpenCellMovesWhereItIsDropped) {
  SetText(*table->GetCells(0, 0), u"dragme now");
  table->Changed();
  edit->Format();
  const std::string before = Text();
  for (bool toHoldingText : {true, false}) {
    SCOPED_TRACE(toHoldingText ? "onto the text" : "below the table");
    table->EditCell(0, 0);
    Integer row = -1, col = -1;
    TZTTableInplaceEdit* cellEditor = table->GetEditedCell(row, col);
    ASSERT_NE(cellEditor, nullptr);
    cellEditor->SetSelectionBounds(0, 1, 0, 7);  // "dragme"
    const Integer changes = edit->changes;
    Integer x = 0, y = 0;
    ASSERT_TRUE(GetItemClientCoords(Doc(), toHoldingText ? 0 : 2, x, y));
    const platform::TPoint to = edit->ClientToScreen({toHoldingText ? x + 200 : x + 2, y + 4});
    H().MouseDown(platform::mbLeft, cellEditor->ClientToScreen({15, 5}));
    H().MouseMove(to);
    H().MouseMove({to.x + 2, to.y});
    H().MouseUp(platform::mbLeft, {to.x + 2, to.y});
    cellEditor->ZTData->DoDrag();
    H().Pump();
    EXPECT_FALSE(Doc().IsDragging());
    table->DestroyInplace(true);
    EXPECT_EQ(Grid(), (Lines{" now b c", "d e f", "g h i"}));
    EXPECT_EQ(CellText(Doc()), toHoldingText ? "beforedragme|#|after" : "before|#|dragmeafter");
    EXPECT_EQ(edit->changes, changes + 1);
    edit->Undo();
    H().Pump();
    EXPECT_EQ(Text(), before);
  }
}

// A drop into another editor announces one change there.
TEST_F(TableMove, ADropIntoAnotherEditorIsOneChangeThere) {
  std::unique_ptr<edit_test::TTestEdit> made = AnotherEditor(u"target ");
  edit_test::TTestEdit& other = *made;
  other.OnChange = [&](platform::TObject*) { ++other.changes; };
  SetSelectionBounds(Doc(), 0, 1, 0, 7);  // "before"
  Integer allowed = 0;
  TZTDropSource* source = Drag(Doc(), allowed);
  ASSERT_NE(source, nullptr);
  const platform::TPoint at = other.ClientToScreen({200, 5});
  UINT effect = allowed;
  other.DropTarget()->DragEnter(*source, 0, at, effect);
  ASSERT_EQ(effect, platform::DROPEFFECT_COPY);
  effect = allowed;
  other.DropTarget()->Drop(*source, 0, at, effect);
  EXPECT_EQ(effect, platform::DROPEFFECT_COPY);
  EndDrag(effect);
  EXPECT_EQ(CellText(*other.ZTData), "target before");
  EXPECT_EQ(other.changes, 1);
}

}  // namespace
}  // namespace zt::table_test
