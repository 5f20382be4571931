// Grid operations of a table in an editor: each is one undo group; one Undo gives back the grid
// as it was and one Redo the changed grid, and the grid stays sound at every step.
#include <algorithm>
#include <functional>

#include "foundation/zt_error.h"
#include "model/items/seq_items.h"
#include "tables/table_grid_undo.h"
#include "tests/editor/full_pass_check.h"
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
  // Deleting rows or columns opens the cell editor, which holds its cell's items until it closes.
  Lines Grid() {
    table->DestroyInplace(true);
    return TableEditorFixture::Grid();
  }
  // The document's native-format bytes: every width, colour and border the dumps leave out.
  std::string Native() {
    table->DestroyInplace(true);
    platform::TStringStream out;
    EXPECT_TRUE(Doc().SaveZTFToStream(out, false, platform::clNone, nullptr, nullptr, true));
    return out.DataString();
  }
  void ExpectNative(const std::string& expected, const char* when) {
    const std::string now = Native();
    EXPECT_TRUE(now == expected) << when << ": the native format differs (" << now.size() << " bytes, "
                                 << expected.size() << " expected)";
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
      {"delete two emptied columns", [](TZTTableItemInfo& t) { t.MergeCells(0, 0, 3, 3, true); },
       [](TZTTableItemInfo& t) { t.DeleteEmptyCols(); }, {"a|b|c|d|e|f|g|h|i/3x1", ".", "."}},
      {"delete two emptied rows", [](TZTTableItemInfo& t) { t.MergeCells(0, 0, 3, 3, true); },
       [](TZTTableItemInfo& t) { t.DeleteEmptyRows(); }, {"a|b|c|d|e|f|g|h|i/1x3 . ."}},
      {"split the selected cell into columns", [](TZTTableItemInfo& t) { t.Select(1, 1, 0, 0); },
       [](TZTTableItemInfo& t) { t.SplitSelectedCellsVertically(2); }, {"a b/1x2 . c", "d e  f", "g h/1x2 . i"}},
      {"rows below the selection", [](TZTTableItemInfo& t) { t.Select(0, 0, 1, 0); },
       [](TZTTableItemInfo& t) { t.InsertRowsBelow(1); }, {"a b c", "d e f", "  ", "g h i"}},
      {"clear the selected cells", [](TZTTableItemInfo& t) { t.Select(0, 0, 1, 1); },
       [](TZTTableItemInfo& t) { t.DeletePartiallySelected(); }, {"  c", "  f", "g h i"}},
      {"delete the selected rows", [](TZTTableItemInfo& t) { t.Select(1, 0, 0, 2); },
       [](TZTTableItemInfo& t) { t.DeleteSelectedRows(); }, {"a b c", "g h i"}},
      {"delete every row", [](TZTTableItemInfo& t) { t.Select(0, 0, 2, 2); },
       [](TZTTableItemInfo& t) { t.DeleteSelectedRows(); }, {}},
      {"delete every column", [](TZTTableItemInfo& t) { t.Select(0, 0, 2, 2); },
       [](TZTTableItemInfo& t) { t.DeleteSelectedCols(); }, {"", "", ""}},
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
    const std::string nativeBefore = Native();
    c.change(*table);
    // The layout each step leaves is the one a full formatting pass makes.
    EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "") << "changed";
    const std::string nativeAfter = Native();
    ExpectOneUndoStep([&] { return Grid(); }, before, c.after);
    EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "") << "undone";
    ExpectNative(nativeBefore, "undone");
    edit->Redo();
    EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "") << "redone";
    ExpectNative(nativeAfter, "redone");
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

// The numbered sequence of a deleted row numbered those after the table: the ones whose new
// numbers are narrower ("10" became "9") are laid out again, and so after the undo.
TEST_F(GridUndoTest, DeletingARowRenumbersTheSequencesAfterTheTableOnTheScreen) {
  for (int i = 0; i < 9; ++i) {
    auto seq = TZTSeqItemInfo::CreateEx(&Doc(), u"figure", ztseqDecimal, 0, 0, false);
    seq->SetSameAsPrev(true);
    Doc().AddItem(u"", std::move(seq));
    Doc().AddSeqInList(Doc().ItemCount() - 1);
  }
  AddSequence(*table->GetCells(0, 0));
  table->DeleteRows(0, 1, true);
  table->DestroyInplace(true);
  EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
  edit->Undo();
  table->DestroyInplace(true);
  EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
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

TEST_F(GridUndoTest, MergingASingleCellDoesNothing) {
  const Lines before = Grid();
  const std::size_t beeps = Beeps();
  table->MergeCells(1, 1, 1, 1, true);
  table->Select(1, 1, 0, 0);
  table->MergeSelectedCells(true);
  EXPECT_EQ(Beeps(), beeps);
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

// ---- Exact restoration, step by step.

class GridStepUndoTest : public GridUndoTest {
 protected:
  void SetUp() override {
    GridUndoTest::SetUp();
    Decorate();
  }
  // The named 3 x 3 grid with sizes and looks that copies, splits and merges divide or carry.
  void Decorate() {
    table->Rows().Reset(3, 3);
    NameCells(*table);
    const Integer widths[] = {30, 40, 50};
    for (Integer r = 0; r < 3; ++r)
      for (Integer c = 0; c < 3; ++c) {
        TZTTableCellData* cell = table->GetCells(r, c);
        cell->SetBestWidth(widths[c]);
        cell->SetBestHeight(10 * (r + 1));
        cell->SetColor(0x100 * r + c);
        cell->SetBorderColor(0x10000 * (r + 1) + c);
      }
    table->GetCells(1, 1)->SetVisibleBorders(TZTBooleanRect(false));
    table->GetCells(2, 0)->SetVAlign(ztcBottom);
    SetText(*table->GetCells(1, 1), u"e", 1);
    table->Changed();
    edit->Format();
    edit->ClearUndo();
  }
  // One line per cell: its slot, spans, best sizes, colour, first styles and text.
  Lines Cells() {
    table->DestroyInplace(true);
    ExpectSoundGrid(*table);
    Lines lines;
    for (Integer r = 0; r < table->RowCount(); ++r)
      for (Integer c = 0; c < table->ColCount(); ++c)
        if (TZTTableCellData* cell = table->GetCells(r, c))
          lines.push_back(std::to_string(r) + "," + std::to_string(c) + " " + std::to_string(cell->RowSpan()) + "x" +
                          std::to_string(cell->ColSpan()) + " w" + std::to_string(cell->BestWidth()) + " h" +
                          std::to_string(cell->BestHeight()) + " c" + std::to_string(cell->Color()) + " s" +
                          std::to_string(cell->GetItemStyle(0)) + "/" + std::to_string(cell->GetItemPara(0)) + " " +
                          CellText(*cell));
    return lines;
  }
  std::vector<TZTTableCellData*> Objects() {
    std::vector<TZTTableCellData*> cells;
    for (Integer r = 0; r < table->RowCount(); ++r)
      for (Integer c = 0; c < table->ColCount(); ++c) cells.push_back(table->GetCells(r, c));
    return cells;
  }
  // The classes of the items of the last undo group.
  std::vector<std::string> LastGroupClasses() {
    std::vector<std::string> names;
    if (TZTUndoInfos* group = Doc().UndoList->LastGroup())
      for (Integer i = 0; i < group->Count(); ++i)
        if (auto* info = dynamic_cast<TZTUndoModifyItemProps*>(group->Infos(i)))
          names.push_back(info->GetOppositeClass().name);
    return names;
  }
};

struct StepCase {
  const char* name;
  std::function<void(TZTTableItemInfo&)> prepare;
  std::function<void(TZTTableItemInfo&)> change;
  Lines after;               // the compact grid afterwards
  const char* recordedClass;  // an item class the change must record
};

// Undo gives back the very grid (sizes, looks and the same cell objects in their slots), redo
// the very changed grid, over several rounds; merged cells cut by the change come back whole.
TEST_F(GridStepUndoTest, EveryChangeIsUndoneAndRedoneExactly) {
  const auto none = [](TZTTableItemInfo&) {};
  const std::vector<StepCase> cases = {
      {"insert a row copying a row with a wide cell", [](TZTTableItemInfo& t) { t.MergeCells(0, 0, 2, 1, true); },
       [](TZTTableItemInfo& t) { t.InsertRows(1, 2, 0, false); },
       {"a|b/1x2 . c", "/1x2 . ", "/1x2 . ", "d e f", "g h i"}, "TZTUndoSpreadOverEmptyCells"},
      {"insert a row through a tall cell", [](TZTTableItemInfo& t) { t.MergeCells(0, 1, 1, 2, true); },
       [](TZTTableItemInfo& t) { t.InsertRows(1, 1, 2, false); }, {"a b|e/3x1 c", " . ", "d . f", "g h i"},
       "TZTUndoFreeEmptyCell"},
      {"insert columns copying a column with a tall cell", [](TZTTableItemInfo& t) { t.MergeCells(0, 0, 1, 2, true); },
       [](TZTTableItemInfo& t) { t.InsertCols(1, 2, 0, false); },
       {"a|d/2x1 /2x1 /2x1 b c", ". . . e f", "g   h i"}, "TZTUndoInsertEmptyCell"},
      {"insert a column through a wide cell", [](TZTTableItemInfo& t) { t.MergeCells(1, 0, 2, 1, true); },
       [](TZTTableItemInfo& t) { t.InsertCols(1, 1, 2, false); }, {"a  b c", "d|e/1x3 . . f", "g  h i"},
       "TZTUndoInsertTableCell"},
      {"delete the top of a tall cell", [](TZTTableItemInfo& t) { t.MergeCells(0, 0, 1, 3, true); },
       [](TZTTableItemInfo& t) { t.DeleteRows(0, 1, true); }, {"/2x1 e f", ". h i"}, "TZTUndoCellSpitHorz"},
      {"delete the left of a wide cell", [](TZTTableItemInfo& t) { t.MergeCells(0, 0, 3, 1, true); },
       [](TZTTableItemInfo& t) { t.DeleteCols(0, 1, true); }, {"/1x2 .", "e f", "h i"}, "TZTUndoCellSpitVert"},
      {"delete the right of a wide cell", [](TZTTableItemInfo& t) { t.MergeCells(1, 0, 3, 1, true); },
       [](TZTTableItemInfo& t) { t.DeleteCols(2, 1, true); }, {"a b", "d|e|f/1x2 .", "g h"}, "TZTUndoDeleteCols"},
      {"merge a square", none, [](TZTTableItemInfo& t) { t.MergeCells(0, 1, 2, 2, true); },
       {"a b|c|e|f/2x2 .", "d . .", "g h i"}, "TZTUndoMerge"},
      {"unmerge a block", [](TZTTableItemInfo& t) { t.MergeCells(0, 0, 3, 2, true); },
       [](TZTTableItemInfo& t) { t.UnmergeCells(0, 0, 3, 3, true, true); }, {"a|b|c|d|e|f  ", "  ", "g h i"},
       "TZTUndoUnmerge"},
      {"split a cell into three columns", [](TZTTableItemInfo& t) { t.Select(1, 1, 0, 0); },
       [](TZTTableItemInfo& t) { t.SplitSelectedCellsVertically(3); },
       {"a b/1x3 . . c", "d e   f", "g h/1x3 . . i"}, "TZTUndoMerge"},
      {"split a tall cell into rows", [](TZTTableItemInfo& t) { t.MergeCells(0, 2, 1, 2, true), t.Select(0, 2, 0, 0); },
       [](TZTTableItemInfo& t) { t.SplitSelectedCellsHorizontally(3); },
       {"a/2x1 b/2x1 c|f", ". . ", "d e ", "g h i"}, "TZTUndoUnmerge"},
      {"delete an emptied row", [](TZTTableItemInfo& t) { t.MergeCells(1, 0, 1, 2, true), t.MergeCells(1, 1, 1, 2, true),
                                                              t.MergeCells(1, 2, 1, 2, true); },
       [](TZTTableItemInfo& t) { t.DeleteEmptyRows(); }, {"a b c", "d|g e|h f|i"}, "TZTUndoSpan"},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    Decorate();
    c.prepare(*table);
    edit->ClearUndo();
    const Lines before = Cells();
    const std::string nativeBefore = Native();
    const std::vector<TZTTableCellData*> objects = Objects();
    c.change(*table);
    EXPECT_EQ(Grid(), c.after);
    const Lines after = Cells();
    const std::string nativeAfter = Native();
    ASSERT_EQ(UndoCount(), 1);
    const std::vector<std::string> classes = LastGroupClasses();
    EXPECT_NE(std::find(classes.begin(), classes.end(), c.recordedClass), classes.end());
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      edit->Undo();
      EXPECT_EQ(Cells(), before);
      ExpectNative(nativeBefore, "undone");
      EXPECT_EQ(Objects(), objects);
      edit->Redo();
      EXPECT_EQ(Cells(), after);
      ExpectNative(nativeAfter, "redone");
    }
  }
}

// Undoing a merge gives every cell taken in exactly the items it gave, in their order, and
// its sequence takes its place in the document's list again.
TEST_F(GridStepUndoTest, UndoingAMergeGivesEachCellItsOwnItems) {
  TZTTableCellData* b = table->GetCells(0, 1);
  TZTTableCellData* d = table->GetCells(1, 0);
  b->AddNL(u"b2", 0, 0);
  AddSequence(*b);
  AddSequence(*table->GetCells(2, 2));
  const Lines before = Cells();
  table->MergeCells(0, 0, 2, 2, true);
  EXPECT_EQ(Grid(), (Lines{"a|b|b2|#|d|e/2x2 . c", ". . f", "g h i|#"}));
  ASSERT_EQ(SequencesListed(), 2);
  for (int round = 0; round < 2; ++round) {
    edit->Undo();
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(table->GetCells(0, 1), b);
    EXPECT_EQ(table->GetCells(1, 0), d);
    ASSERT_EQ(SequencesListed(), 2);
    // In document order: the one in b before the one in i.
    EXPECT_EQ(Doc().GetSeqList(false)->Items(0), b->GetItem(b->ItemCount() - 1));
    edit->Redo();
    EXPECT_EQ(SequencesListed(), 2);
  }
}

// Deleted columns stay with their undo item and come back as the same cells, joining the
// document's lists again.
TEST_F(GridStepUndoTest, DeletedColumnsComeBackAsTheSameCells) {
  TZTTableCellData* e = table->GetCells(1, 1);
  AddSequence(*e);
  table->DeleteCols(1, 2, true);
  EXPECT_EQ(Grid(), (Lines{"a", "d", "g"}));
  EXPECT_EQ(SequencesListed(), 0);
  edit->Undo();
  EXPECT_EQ(table->GetCells(1, 1), e);
  EXPECT_EQ(SequencesListed(), 1);
  edit->Redo();
  EXPECT_EQ(SequencesListed(), 0);
  edit->Undo();
  EXPECT_EQ(Doc().GetSeqList(false)->Items(0), e->GetItem(e->ItemCount() - 1));
}

TEST_F(GridUndoTest, WithoutUndoTheChangeStillHappens) {
  edit->SetUndoLimit(0);
  table->DeleteRows(0, 1, true);
  EXPECT_EQ(Grid(), (Lines{"d e f", "g h i"}));
  table->DeleteCols(0, 1, true);
  table->MergeCells(0, 0, 2, 1, true);
  EXPECT_EQ(Grid(), (Lines{"e|f/1x2 .", "h i"}));
  table->InsertCols(0, 1, 0, false);
  EXPECT_EQ(Grid(), (Lines{" e|f/1x2 .", " h i"}));
  EXPECT_EQ(UndoCount(), 0);
}

// Deleting every column leaves rows without cells, deleting every row no rows: either grid is
// saved as it is and loads back, with what follows the table, to the same bytes.
TEST_F(GridUndoTest, AGridWithoutColumnsOrRowsSavesAndLoadsBack) {
  for (bool columns : {true, false}) {
    SCOPED_TRACE(columns ? "every column deleted" : "every row deleted");
    table->Select(0, 0, 2, 2);
    if (columns)
      table->DeleteSelectedCols();
    else
      table->DeleteSelectedRows();
    EXPECT_EQ(table->RowCount(), columns ? 3 : 0);
    EXPECT_EQ(table->ColCount(), 0);
    const std::string saved = Native();
    for (bool viaEditor : {false, true}) {
      platform::TPointerStream in(saved);
      auto other = std::make_unique<edit_test::TTestEdit>();
      other->SetStyle(&style);
      other->SetParent(form.get());
      ASSERT_TRUE(viaEditor ? other->LoadZTFFromStream(in)
                            : [&] {
                                platform::TColor color = platform::clNone;
                                return other->EditData().LoadZTFFromStream(in, color, nullptr, nullptr);
                              }());
      TZTEditZTData& loaded = other->EditData();
      ASSERT_EQ(loaded.ItemCount(), 3);
      EXPECT_EQ(edit_test::Utf8(loaded.GetItemTextW(2)), "after");
      auto* copy = dynamic_cast<TZTTableItemInfo*>(loaded.GetItem(1));
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->RowCount(), columns ? 3 : 0);
      EXPECT_EQ(copy->ColCount(), 0);
      platform::TStringStream again;
      EXPECT_TRUE(loaded.SaveZTFToStream(again, false, platform::clNone, nullptr, nullptr, true));
      EXPECT_TRUE(again.DataString() == saved);
    }
    edit->Undo();
    EXPECT_EQ(Grid(), (Lines{"a b c", "d e f", "g h i"}));
  }
}

// A table as wide as the widest item beside it: taking its rows or columns away leaves the
// document as wide as it was, and the table is laid out again all the same.
TEST_F(GridUndoTest, ATableShrinkingBesideAsWideAnItemIsLaidOutAgain) {
  for (bool columns : {false, true}) {
    SCOPED_TRACE(columns ? "every column deleted" : "every row deleted");
    edit->Clear();
    for (int k = 0; k < 2; ++k) {
      auto made = std::make_unique<TZTTableItemInfo>(2, 2, &Doc());
      made->ParaNo = 0;
      NameCells(*made);
      SetText(*made->GetCells(1, 1), std::u16string(60, u'w'));
      if (k == 0) table = made.get();
      Doc().AddItem(u"", std::move(made));
    }
    Doc().AddNL(u"after", 0, 0);
    edit->Format();
    const Integer width = Doc().DocumentWidth;
    ASSERT_EQ(Doc().DrawItems[table->DrawItemNo]->Width, width);
    table->Select(0, 0, 1, 1);
    columns ? table->DeleteSelectedCols() : table->DeleteSelectedRows();
    EXPECT_EQ(Doc().DocumentWidth, width);
    EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
    edit->Undo();
    EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
  }
}

}  // namespace
}  // namespace zt::table_test
