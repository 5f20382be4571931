// Grid operations of a table in an editor: each is one undo group; one Undo gives back the grid
// as it was and one Redo the changed grid, and the grid stays sound at every step.
#include <functional>

#include "foundation/zt_error.h"
#include "model/items/seq_items.h"
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

using Lines = std::vector<std::string>;

struct GridCase {
  const char* name;
  std::function<void(TZTTableItemInfo&)> prepare;  // before the undo list is cleared
  std::function<void(TZTTableItemInfo&)> change;
  Lines after;
};

class GridUndoTest : public TableEditorFixture {
 protected:
  // A numbered sequence appended to the cell and counted in the document's list; the undo
  // history starts afterwards.
  void AddSequence(TZTTableCellData& cell) {
    auto seq = TZTSeqItemInfo::CreateEx(&cell, u"figure", ztseqDecimal, 0, 0, false);
    seq->SetSameAsPrev(true);
    cell.AddItem(u"", std::move(seq));
    cell.AddSeqInList(cell.ItemCount() - 1);
    edit->Format();
    edit->ClearUndo();
  }
  Integer SequencesListed() {
    TZTSeqList* list = Doc().GetSeqList(false);
    return list ? list->Count() : 0;
  }
};

TEST_F(GridUndoTest, EveryOperationIsUndoneAndRedoneInOneStep) {
  const auto none = [](TZTTableItemInfo&) {};
  const std::vector<GridCase> cases = {
      {"insert a row inside", none, [](TZTTableItemInfo& t) { t.InsertRows(1, 1, 0, false); },
       {"a b c", "  ", "d e f", "g h i"}},
      {"append a row", none, [](TZTTableItemInfo& t) { t.InsertRows(3, 1, 2, false); },
       {"a b c", "d e f", "g h i", "  "}},
      {"insert two columns", none, [](TZTTableItemInfo& t) { t.InsertCols(1, 2, -1, false); },
       {"a   b c", "d   e f", "g   h i"}},
      {"delete a row", none, [](TZTTableItemInfo& t) { t.DeleteRows(1, 1, true); }, {"a b c", "g h i"}},
      {"delete rows past the end", none, [](TZTTableItemInfo& t) { t.DeleteRows(1, 100, true); }, {"a b c"}},
      {"delete the first column", none, [](TZTTableItemInfo& t) { t.DeleteCols(0, 1, true); },
       {"b c", "e f", "h i"}},
      {"merge a square", none, [](TZTTableItemInfo& t) { t.MergeCells(0, 0, 2, 2, true); },
       {"a|b|d|e/2x2 . c", ". . f", "g h i"}},
      {"unmerge a square", [](TZTTableItemInfo& t) { t.MergeCells(0, 0, 2, 2, true); },
       [](TZTTableItemInfo& t) { t.UnmergeCells(0, 0, 3, 3, true, true); }, {"a|b|d|e  c", "  f", "g h i"}},
      {"delete a row through a merged cell", [](TZTTableItemInfo& t) { t.MergeCells(0, 1, 1, 3, true); },
       [](TZTTableItemInfo& t) { t.DeleteRows(0, 1, true); }, {"d /2x1 f", "g . i"}},
      {"delete an emptied column", [](TZTTableItemInfo& t) { t.MergeCells(0, 1, 2, 3, true); },
       [](TZTTableItemInfo& t) { t.DeleteEmptyCols(); }, {"a b|c|e|f|h|i/3x1", "d .", "g ."}},
      {"split the selected cell into columns", [](TZTTableItemInfo& t) { t.Select(1, 1, 0, 0); },
       [](TZTTableItemInfo& t) { t.SplitSelectedCellsVertically(2); }, {"a b/1x2 . c", "d e  f", "g h/1x2 . i"}},
      {"rows below the selection", [](TZTTableItemInfo& t) { t.Select(0, 0, 1, 0); },
       [](TZTTableItemInfo& t) { t.InsertRowsBelow(1); }, {"a b c", "d e f", "  ", "g h i"}},
      {"clear the selected cells", [](TZTTableItemInfo& t) { t.Select(0, 0, 1, 1); },
       [](TZTTableItemInfo& t) { t.DeletePartiallySelected(); }, {"  c", "  f", "g h i"}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the named 3 x 3 grid.
    table->Rows().Reset(3, 3);
    NameCells(*table);
    table->Changed();
    edit->Format();
    c.prepare(*table);
    edit->ClearUndo();
    const Lines before = Grid();
    c.change(*table);
    ExpectOneUndoStep([&] { return Grid(); }, before, c.after);
  }
}

// Undo and redo rebuild the cells; a numbered sequence in a rebuilt cell must stay counted in
// the document's list, as the cell's own item (not the freed one it replaced).
TEST_F(GridUndoTest, RebuiltCellsRejoinTheDocumentsSequenceList) {
  AddSequence(*table->GetCells(1, 1));
  auto expectListed = [&](Integer row) {
    ASSERT_EQ(SequencesListed(), 1);
    TZTTableCellData* now = table->GetCells(row, 1);
    EXPECT_EQ(Doc().GetSeqList(false)->Items(0), now->GetItem(now->ItemCount() - 1));
  };
  table->InsertRows(0, 1, -1, false);
  expectListed(2);
  edit->Undo();
  expectListed(1);
  edit->Redo();
  expectListed(2);
  edit->Undo();
  expectListed(1);
}

TEST_F(GridUndoTest, WrongIndexesRaiseBeforeAnythingChanges) {
  const Lines before = Grid();
  EXPECT_THROW(table->InsertRows(0, 1, -2, false), EZentrovaError);
  EXPECT_THROW(table->InsertRows(4, 1, 0, false), EZentrovaError);
  EXPECT_THROW(table->InsertCols(0, 1, 3, false), EZentrovaError);
  EXPECT_THROW(table->DeleteRows(0, 4, true), EZentrovaError);
  EXPECT_THROW(table->DeleteCols(3, 1, true), EZentrovaError);
  EXPECT_EQ(Grid(), before);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(GridUndoTest, InsertingWithSelectSelectsTheNewRows) {
  table->InsertRows(1, 2, 0, true);
  Integer top = 0, left = 0, cols = 0, rows = 0;
  ASSERT_TRUE(table->GetNormalizedSelectionBounds(false, top, left, cols, rows));
  EXPECT_EQ((std::vector<Integer>{top, left, rows, cols}), (std::vector<Integer>{1, 0, 2, 3}));
}

TEST_F(GridUndoTest, ProtectedCellsKeepTheirContentWhenTheSelectionIsCleared) {
  style.TextStyles()->Items(1)->SetProtection(TZTProtectOptions{ztprDeleteProtect});
  SetText(*table->GetCells(0, 1), u"kept", 1);
  table->Select(0, 0, 0, 2);
  EXPECT_FALSE(table->CanDeletePartiallySelected());
  table->DeletePartiallySelected();
  EXPECT_EQ(Grid(), (Lines{" kept ", "d e f", "g h i"}));
  edit->Undo();
  EXPECT_EQ(Grid(), (Lines{"a kept c", "d e f", "g h i"}));
}

TEST_F(GridUndoTest, CellsTheHandlerRefusesAreNotCleared) {
  table->OnCellEditing = [](TZTTableItemInfo*, Integer, Integer Col, bool, bool& AllowEdit) { AllowEdit = Col != 0; };
  table->Select(0, 0, 0, 2);
  table->DeletePartiallySelected();
  EXPECT_EQ(Grid(), (Lines{"a  ", "d e f", "g h i"}));
}

TEST_F(GridUndoTest, FreshlyFilledRowsAreEmptiedByUndo) {
  table->DoAfterFillingRows(1, 5);
  EXPECT_EQ(Grid(), (Lines{"a b c", "d e f", "g h i"}));
  ASSERT_EQ(UndoCount(), 1);
  edit->Undo();
  EXPECT_EQ(Grid(), (Lines{"a b c", "  ", "  "}));
  edit->Redo();
  EXPECT_EQ(Grid(), (Lines{"a b c", "d e f", "g h i"}));
  table->DoAfterFillingRows(3, 1);
  table->DoAfterFillingRows(0, 0);
  EXPECT_EQ(UndoCount(), 1);
}

// Clearing keeps the cells themselves with the undo item: undo gives back the very cell objects
// (what points at them stays valid), and a sequence in a cleared cell leaves the document's list
// and comes back with its cell.
TEST_F(GridUndoTest, ClearedCellsComeBackAsTheSameObjects) {
  TZTTableCellData* cell = table->GetCells(0, 0);
  AddSequence(*cell);
  auto listed = [&] { return SequencesListed(); };
  table->Select(0, 0, 0, 1);
  table->DeletePartiallySelected();
  EXPECT_NE(table->GetCells(0, 0), cell);
  EXPECT_EQ(listed(), 0);
  edit->Undo();
  EXPECT_EQ(table->GetCells(0, 0), cell);
  EXPECT_EQ(listed(), 1);
  edit->Redo();
  EXPECT_EQ(Grid(), (Lines{"  c", "d e f", "g h i"}));
  EXPECT_EQ(listed(), 0);
  edit->Undo();
  EXPECT_EQ(table->GetCells(0, 0), cell);
  EXPECT_EQ(listed(), 1);
}

// Deleted rows stay with their undo item: undo gives back the very rows and cells, also around
// a merged cell that the deletion cut, and redo takes them again.
TEST_F(GridUndoTest, DeletedRowsComeBackAsTheSameCells) {
  table->MergeCells(0, 2, 1, 3, true);
  edit->ClearUndo();
  TZTTableCellData* d = table->GetCells(1, 0);
  TZTTableCellData* merged = table->GetCells(0, 2);
  AddSequence(*d);
  const Lines before = Grid();
  table->DeleteRows(1, 1, true);
  EXPECT_EQ(Grid(), (Lines{"a b c|f|i/2x1", "g h ."}));
  EXPECT_EQ(SequencesListed(), 0);
  ExpectOneUndoStep([&] { return Grid(); }, before, {"a b c|f|i/2x1", "g h ."});
  EXPECT_EQ(table->GetCells(1, 0), d);
  EXPECT_EQ(table->GetCells(0, 2), merged);
  EXPECT_EQ(SequencesListed(), 1);
}

TEST_F(GridUndoTest, WithoutUndoTheChangeStillHappens) {
  edit->SetUndoLimit(0);
  table->DeleteRows(0, 1, true);
  EXPECT_EQ(Grid(), (Lines{"d e f", "g h i"}));
  EXPECT_EQ(UndoCount(), 0);
}

}  // namespace
}  // namespace zt::table_test
