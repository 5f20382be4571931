// Drops onto a position inside a table cell: the cell's editor opens with the caret at the drop
// position and its document takes what is dropped; a selection of the holding document moved
// into a cell leaves the holding document.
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
    TZTDropTarget* target = edit->DropTarget();
    EXPECT_NE(target, nullptr);
    const platform::TPoint at = edit->ClientToScreen(client);
    UINT effect = allowed;
    target->DragEnter(data, 0, at, effect);
    if (effect == platform::DROPEFFECT_NONE) {
      target->DragLeave();
      return effect;
    }
    effect = allowed;
    target->Drop(data, 0, at, effect);
    return effect;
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

}  // namespace
}  // namespace zt::table_test
