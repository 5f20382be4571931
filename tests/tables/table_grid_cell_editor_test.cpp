// The cell editor across grid commands and keyboard selection: deleting rows or columns opens
// it again on the cell that took the edited one's place, unmerging puts it aside and brings it
// back, and a keyboard selection that shrinks back to its start cell gives the editor back.
#include "tables/table_inplace_edit.h"
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

class GridCellEditorTest : public TableEditorFixture {
 protected:
  // "row:col text @caret" of the open editor, with "[from-to]" when it has a text selection in
  // its first item; "none" without one.
  std::string Edited() {
    Integer row = -1, col = -1;
    TZTTableInplaceEdit* editor = table->GetEditedCell(row, col);
    if (!editor) return "none";
    Integer startNo = 0, startOffs = 0, endNo = 0, endOffs = 0;
    editor->GetSelectionBounds(startNo, startOffs, endNo, endOffs, true);
    const bool selected = startNo == 0 && endNo == 0 && startOffs != endOffs;
    return std::to_string(row) + ":" + std::to_string(col) + " " + CellText(*editor->ZTData) + " @" +
           std::to_string(editor->EditData().GetOffsetInCurItem()) +
           (selected ? " [" + std::to_string(startOffs) + "-" + std::to_string(endOffs) + "]" : "");
  }
  std::string Selection() {
    Integer top = 0, left = 0, cols = 0, rows = 0;
    if (!table->GetNormalizedSelectionBounds(false, top, left, cols, rows)) return "none";
    return std::to_string(top) + "," + std::to_string(left) + " " + std::to_string(rows) + "x" + std::to_string(cols);
  }
};

struct DeleteCase {
  const char* name;
  Integer row, col;  // the edited cell; -1 for none
  std::function<void(TZTTableItemInfo&)> remove;
  std::string edited;
};

TEST_F(GridCellEditorTest, DeletingRowsOrColumnsOpensTheEditorWhereTheEditedCellWas) {
  const std::vector<DeleteCase> cases = {
      {"a row above the edited cell", 2, 1, [](TZTTableItemInfo& t) { t.DeleteRows(0, 1, true); }, "1:1 h @1"},
      {"the edited cell's row", 1, 1, [](TZTTableItemInfo& t) { t.DeleteRows(1, 1, true); }, "1:1 h @1"},
      {"the last row, holding the edited cell", 2, 2, [](TZTTableItemInfo& t) { t.DeleteRows(2, 1, true); },
       "1:2 f @1"},
      {"a row below the edited cell", 0, 2, [](TZTTableItemInfo& t) { t.DeleteRows(1, 2, true); }, "0:2 c @1"},
      {"rows without an editor", -1, -1, [](TZTTableItemInfo& t) { t.DeleteRows(1, 1, true); }, "1:0 g @1"},
      {"a column left of the edited cell", 1, 2, [](TZTTableItemInfo& t) { t.DeleteCols(0, 1, true); },
       "1:1 f @1"},
      {"the last column, holding the edited cell", 0, 2, [](TZTTableItemInfo& t) { t.DeleteCols(1, 2, true); },
       "0:0 a @1"},
      {"columns without an editor", -1, -1, [](TZTTableItemInfo& t) { t.DeleteCols(1, 1, true); }, "0:1 c @1"},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    table->DestroyInplace(true);
    table->Rows().Reset(3, 3);
    NameCells(*table);
    table->Changed();
    edit->Format();
    if (c.row >= 0) table->EditCell(c.row, c.col);
    c.remove(*table);
    H().Pump();
    EXPECT_EQ(Edited(), c.edited);
  }
}

TEST_F(GridCellEditorTest, UnmergingKeepsTheEditorAndItsCaret) {
  table->MergeCells(0, 0, 2, 1, true);
  edit->ClearUndo();
  table->EditCell(2, 1);
  Press(platform::VK_END);
  ASSERT_EQ(Edited(), "2:1 h @2");
  table->UnmergeCells(0, 0, 3, 3, true, true);
  H().Pump();
  EXPECT_EQ(Edited(), "2:1 h @2");
  table->DestroyInplace(true);
  EXPECT_EQ(Grid(), (std::vector<std::string>{"a|b  c", "d e f", "g h i"}));
}

TEST_F(GridCellEditorTest, ShrinkingAKeyboardSelectionToItsStartGivesTheEditorBack) {
  edit->Log().passThrough = true;  // once the cell editor is gone, the holding editor takes the keys
  table->EditCell(1, 1);
  Press(platform::VK_HOME);
  Press(platform::VK_RIGHT, {platform::ssShift});
  ASSERT_EQ(Edited(), "1:1 e @2 [1-2]");
  Press(platform::VK_RIGHT, {platform::ssShift});
  EXPECT_EQ(Edited(), "none");
  EXPECT_EQ(Selection(), "1,1 1x2");
  Press(platform::VK_LEFT, {platform::ssShift});
  EXPECT_EQ(Selection(), "none");
  EXPECT_EQ(Edited(), "1:1 e @2 [1-2]");
}

}  // namespace
}  // namespace zt::table_test
