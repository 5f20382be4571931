// The cell editor across grid commands and keyboard selection: deleting rows or columns opens
// it again on the cell that took the edited one's place, unmerging puts it aside and brings it
// back, a keyboard selection that shrinks back to its start cell gives the editor back, and one
// that ends another way forgets it; no editor stays open beside a cell selection.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/messages.h"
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


// A cell selection and a cell editor never stand side by side: selecting or deselecting cells
// through the API closes the editor, its typing kept in the cell.
TEST_F(GridCellEditorTest, SelectingOrDeselectingCellsClosesTheEditor) {
  table->EditCell(1, 1);
  Type(u"X");
  table->Select(0, 0, 1, 1);
  H().Pump();
  EXPECT_EQ(Edited(), "none");
  EXPECT_TRUE(table->State.Contains(zttsSelExists));
  table->EditCell(2, 2);
  Type(u"Y");
  table->Deselect();
  H().Pump();
  EXPECT_EQ(Edited(), "none");
  EXPECT_EQ(Grid(), (std::vector<std::string>{"a b c", "d Xe f", "g h Yi"}));
}

// Shift and an arrow at the edge of the edited cell turn it into a cell selection, the editor put
// aside until the selection shrinks back to nothing. A selection that ends another way takes the
// put-aside editor with it: what later reopens an editor it put aside (the release of a rule drag,
// a selection shrinking to its start) must not bring that one back.
enum class TSelectionEnd { ClickOnTheTextBefore, Deselect, GridChange, AnotherSelection };

class KeyboardSelectionEnds : public GridCellEditorTest, public ::testing::WithParamInterface<TSelectionEnd> {
 protected:
  void SetUp() override {
    GridCellEditorTest::SetUp();
    edit->Log().passThrough = true;  // once the cell editor is gone, the holding editor takes the keys
  }
  void End(TSelectionEnd how) {
    switch (how) {
      case TSelectionEnd::ClickOnTheTextBefore:
        edit->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MakeLParam(3, 4));
        edit->Perform(platform::WM_LBUTTONUP, 0, platform::MakeLParam(3, 4));
        break;
      case TSelectionEnd::Deselect:
        table->Deselect();
        break;
      case TSelectionEnd::GridChange:
        table->InsertRowsBelow(1);
        break;
      case TSelectionEnd::AnotherSelection:
        table->Select(1, 0, 1, 0);
        break;
    }
    H().Pump();
  }
};

TEST_P(KeyboardSelectionEnds, ThePutAsideEditorDoesNotComeBackLater) {
  table->EditCell(0, 0);
  Press(platform::VK_END);
  Press(platform::VK_RIGHT, {platform::ssShift});
  ASSERT_EQ(Edited(), "none");
  ASSERT_EQ(Selection(), "0,0 1x2");
  End(GetParam());
  ASSERT_EQ(Edited(), "none");
  // A rule drag begun without an editor leaves none behind.
  const Integer x = table->Fmt.ColStarts[2] - 1, y = table->Fmt.RowStarts[2] + 3;
  table->MouseDown(platform::mbLeft, {}, x, y, 1, &Doc());
  table->MouseMove({platform::ssLeft}, x + 10, y, 1, &Doc());
  table->MouseUp(platform::mbLeft, {}, x + 10, y, 1, &Doc());
  H().Pump();
  EXPECT_EQ(Edited(), "none");
  // A selection made without an editor stays one when it shrinks back to its start cell.
  table->Select(2, 1, 0, 1);
  Press(platform::VK_LEFT, {platform::ssShift});
  EXPECT_EQ(Edited(), "none");
  EXPECT_EQ(Selection(), "2,1 1x1");
}

// Seeded random roads into, through and out of cell selections and cell editors: after each
// user step an editor is remembered only for a selection still alive, no editor is open beside a
// selection, and the grid stays sound.
TEST_F(KeyboardSelectionEnds, RandomRoadsLeaveNoEditorRememberedWithoutItsSelection) {
  std::mt19937 random(5126);
  auto pick = [&](Integer n) { return static_cast<Integer>(random() % static_cast<unsigned>(n)); };
  const platform::Word arrows[] = {platform::VK_LEFT, platform::VK_UP, platform::VK_RIGHT, platform::VK_DOWN};
  for (int step = 0; step < 400; ++step) {
    const Integer rows = table->RowCount(), cols = table->ColCount();
    const Integer what = pick(10);
    SCOPED_TRACE(testing::Message() << "step " << step << " action " << what);
    switch (what) {
      case 0:
        table->EditCell(pick(rows), pick(cols));
        break;
      case 1:
      case 2:
        Press(arrows[pick(4)], {platform::ssShift});
        break;
      case 3:
        Press(pick(2) ? platform::VK_END : platform::VK_HOME);
        break;
      case 4:
        table->Deselect();
        break;
      case 5: {
        const Integer r = pick(rows), c = pick(cols);
        table->Select(r, c, pick(rows) - r, pick(cols) - c);
        break;
      }
      case 6:
        if (rows > 3)
          table->DeleteRows(pick(rows), 1, false);
        else
          table->InsertRowsBelow(1);
        break;
      case 7: {
        const Integer rule = 1 + pick(cols - 1);
        const Integer x = table->Fmt.ColStarts[static_cast<std::size_t>(rule)] - 1, y = table->Fmt.RowStarts[0] + 3;
        table->MouseDown(platform::mbLeft, {}, x, y, 1, &Doc());
        table->MouseMove({platform::ssLeft}, x + 4 - pick(9), y, 1, &Doc());
        table->MouseUp(platform::mbLeft, {}, x, y, 1, &Doc());
        break;
      }
      case 8:
        edit->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MakeLParam(3, 4));
        edit->Perform(platform::WM_LBUTTONUP, 0, platform::MakeLParam(3, 4));
        break;
      default:
        pick(2) ? table->MergeSelectedCells(true) : table->UnmergeSelectedCells(true, true);
        break;
    }
    H().Pump();
    const bool selection = table->State.Contains(zttsSelExists);
    ASSERT_TRUE(!table->FStoredInplace.Stored || selection || table->FMakingSelection);
    ASSERT_TRUE(Edited() == "none" || !selection);
    ASSERT_NO_FATAL_FAILURE(ExpectSoundGrid(*table));
  }
}

std::string SelectionEndName(const ::testing::TestParamInfo<TSelectionEnd>& info) {
  static const char* const names[] = {"ClickOnTheTextBefore", "Deselect", "GridChange", "AnotherSelection"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Roads, KeyboardSelectionEnds,
                         ::testing::Values(TSelectionEnd::ClickOnTheTextBefore, TSelectionEnd::Deselect,
                                           TSelectionEnd::GridChange, TSelectionEnd::AnotherSelection),
                         SelectionEndName);

}  // namespace
}  // namespace zt::table_test
