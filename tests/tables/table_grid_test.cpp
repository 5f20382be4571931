// Grid changes on a 3 x 3 table of cells "a" .. "i": each case makes its changes and compares
// the grid, one line per row; the invariants are checked after every change.
#include <functional>

#include "model/zt_item_registry.h"
#include "tests/tables/table_test_support.h"

namespace zt::table_test {
namespace {

// Exercises the row grid of a table directly, without an editor or any input. The table-driven
// part runs a list of change functions on a fresh document and compares a text picture of the
// final grid. The separate tests after it cover what such a picture does not show: refused merges,
// index errors, preferred widths and heights, lookup of covered slots, defaults and the fallback
// of colours. Most of them end with the shared soundness check, so a change that gives the right
// values but breaks the grid still fails.
struct TGridCase {
  const char* name;
  std::vector<std::function<void(TZTTableRows&)>> steps;
  std::vector<std::string> expected;
};

// Holds no state of its own; the document and table are built inside the test body, so one case
// cannot affect another.
class TableGrid : public ::testing::TestWithParam<TGridCase> {};

// Soundness is checked inside the loop, so a broken grid is reported at the step that caused it.
// The picture is compared only after the last step, so a case says nothing about the contents in
// between except that they are sound.
TEST_P(TableGrid, ChangesKeepTheInvariants) {
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(3, 3);
  NameCells(table);
  for (const auto& step : GetParam().steps) {
    step(table.Rows());
    ExpectSoundGrid(table);
  }
  EXPECT_EQ(Dump(table.Rows()), GetParam().expected);
}

using R = TZTTableRows;

// In the expected rows "." is a slot covered by another cell, "/2x1" a span of 2 rows by 1 column,
// "|" joins merged contents, and an empty cell prints as nothing, so the spaces matter. MergeCells
// takes the column span before the row span, the reverse of the picture: (0, 0, 1, 2) gives
// "a|d/2x1", and a row inserted at 1 makes it "a|d/3x1". Split steps check their own result, the
// number of columns or rows added: 3 parts from a one-column cell add 2.
const TGridCase kGridCases[] = {
    {"MergeMovesContentToTheTopLeftCell",
     {[](R& g) { g.MergeCells(0, 0, 2, 2, false, false); }},
     {"a|b|d|e/2x2 . c", ". . f", "g h i"}},
    {"MergePartlyOverAMergedCellIsRefused",
     {[](R& g) { g.MergeCells(0, 0, 2, 2, false, false); }, [](R& g) { g.MergeCells(1, 1, 2, 1, true, false); }},
     {"a|b|d|e/2x2 . c", ". . f", "g h i"}},
    {"SpansAreClippedToTheGrid",
     {[](R& g) { g.MergeCells(2, 1, 5, 9, false, false); }},
     {"a b c", "d e f", "g h|i/1x2 ."}},
    {"UnmergeLeavesTheContentInTheFirstCell",
     {[](R& g) { g.MergeCells(0, 0, 2, 2, false, false); }, [](R& g) { g.UnmergeCells(0, 0, 2, 2, true, true); }},
     {"a|b|d|e  c", "  f", "g h i"}},
    {"InsertRowsInsideAMergedCellEnlargesIt",
     {[](R& g) { g.MergeCells(0, 0, 1, 2, false, false); }, [](R& g) { g.InsertRowsAt(1, 1, false, -1); }},
     {"a|d/3x1 b c", ".  ", ". e f", "g h i"}},
    {"InsertRowsAtTheEndNeverEnlargesSpans",
     {[](R& g) { g.MergeCells(1, 0, 1, 2, false, false); }, [](R& g) { g.InsertRowsAt(3, 2, false, 2); }},
     {"a b c", "d|g/2x1 e f", ". h i", "  ", "  "}},
    {"InsertRowsCopiesTheSpansOfTheCopyRow",
     {[](R& g) { g.MergeCells(2, 0, 2, 1, false, false); }, [](R& g) { g.InsertRowsAt(0, 1, false, 2); }},
     {"/1x2 . ", "a b c", "d e f", "g|h/1x2 . i"}},
    {"InsertColumnsInsideAMergedCellEnlargesIt",
     {[](R& g) { g.MergeCells(0, 0, 2, 1, false, false); }, [](R& g) { g.InsertColsAt(1, 1, false, -1); }},
     {"a|b/1x3 . . c", "d  e f", "g  h i"}},
    {"InsertColumnsCopiesTheRowSpanOfTheCopyCell",
     {[](R& g) { g.MergeCells(0, 2, 1, 2, false, false); }, [](R& g) { g.InsertColsAt(3, 1, false, 2); }},
     {"a b c|f/2x1 /2x1", "d e . .", "g h i "}},
    {"DeletingTheFirstRowOfAMergedCellLeavesItsLowerPart",
     {[](R& g) { g.MergeCells(0, 0, 1, 3, false, false); }, [](R& g) { g.DeleteRowsAt(0, 1, false); }},
     {"/2x1 e f", ". h i"}},
    {"DeletingRowsShrinksCellsFromAbove",
     {[](R& g) { g.MergeCells(0, 1, 1, 3, false, false); }, [](R& g) { g.DeleteRowsAt(1, 2, false); }},
     {"a b|e|h c"}},
    {"DeletingAColumnCutsAMergedCell",
     {[](R& g) { g.MergeCells(0, 1, 2, 1, false, false); }, [](R& g) { g.DeleteColsAt(1, 1, false); }},
     {"a ", "d f", "g i"}},
    {"DeletingColumnsShrinksCellsFromTheLeft",
     {[](R& g) { g.MergeCells(1, 0, 3, 1, false, false); }, [](R& g) { g.DeleteColsAt(2, 1, false); }},
     {"a b", "d|e|f/1x2 .", "g h"}},
    {"SplitVerticallyAddsColumnsOnlyToTheCellsRow",
     {[](R& g) { EXPECT_EQ(g.SplitCellVertically(1, 1, 3), 2); }},
     {"a b/1x3 . . c", "d e   f", "g h/1x3 . . i"}},
    {"SplitHorizontallyAddsRowsOnlyToTheCellsColumn",
     {[](R& g) { EXPECT_EQ(g.SplitCellHorizontally(1, 1, 2), 1); }},
     {"a b c", "d/2x1 e f/2x1", ".  .", "g h i"}},
    {"SplitIntoFewerPartsThanTheCellSpansMergesFromTheRight",
     {[](R& g) { g.MergeCells(0, 0, 3, 1, false, false); }, [](R& g) { EXPECT_EQ(g.SplitCellVertically(0, 0, 2), 0); }},
     {"a|b|c/1x2 . ", "d e f", "g h i"}},
    {"SplittingARectangleSplitsEveryCell",
     {[](R& g) { EXPECT_EQ(g.SplitCellsVertically(0, 1, 1, 2, 2), 1); }},
     {"a b  c", "d e  f", "g h/1x2 . i"}},
    {"ClearEmptiesTheCellInPlace", {[](R& g) { g.ClearCell(g[1]->Cells(1)); }}, {"a b c", "d  f", "g h i"}},
};

// The case name becomes part of the test name, so googletest needs it unique and made of letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, TableGrid, ::testing::ValuesIn(kGridCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A merge that would leave a column with no cell starting in it is refused unless asked for.
TEST(TableMerge, ColumnWithoutOwnCellsNeedsAllowMergeRC) {
  // After the lower row is merged, "b" is the only cell starting in column 1. Merging the upper
  // row would remove it, so the call with false leaves the grid as it was, without throwing, and
  // the one with true goes through.
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(2, 2);
  NameCells(table);
  table.Rows().MergeCells(1, 0, 2, 1, false, false);
  EXPECT_FALSE(table.Rows().CanMergeCells(0, 0, 2, 1, false));
  table.Rows().MergeCells(0, 0, 2, 1, false, false);
  EXPECT_EQ(Dump(table.Rows()), (std::vector<std::string>{"a b", "c|d/1x2 ."}));
  // Column 1 now has no cell of its own, yet the grid still counts as sound.
  table.Rows().MergeCells(0, 0, 2, 1, true, false);
  EXPECT_EQ(Dump(table.Rows()), (std::vector<std::string>{"a|b/1x2 .", "c|d/1x2 ."}));
  ExpectSoundGrid(table);
}

// The row span decides whether a column span of 0 matters: with 1 the call returns quietly, with 2
// it throws.
TEST(TableMerge, SpansOfOneDoNothingAndASpanBelowOneFails) {
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(3, 3);
  EXPECT_NO_THROW(table.Rows().MergeCells(0, 0, 1, 1, false, false));
  EXPECT_NO_THROW(table.Rows().MergeCells(0, 0, 0, 1, false, false));
  EXPECT_THROW(table.Rows().MergeCells(0, 0, 0, 2, false, false), EZentrovaError);
  ExpectSoundGrid(table);
}

// Percent widths beat absolute ones; among percents the larger, among absolutes the wider.
TEST(TableMerge, CombinedBestWidth) {
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(2, 3);
  // Positive widths are absolute and negative ones are percentages, so -20 means 20 percent.
  auto set = [&](Integer r, Integer c, TZTHTMLLength w) { table.GetCells(r, c)->SetBestWidth(w); };
  set(0, 0, 50), set(0, 1, 60), set(1, 0, 100);
  // Widths are added up along each row before the rows are compared: row 0 gives 50 + 60 = 110,
  // row 1 only 100.
  EXPECT_EQ(table.Rows().GetCombinedBestWidth(0, 0, 2, 2), 110);
  set(0, 2, -20);
  // A single percentage decides for its row: the 50 and 60 beside it are dropped, not added.
  EXPECT_EQ(table.Rows().GetCombinedBestWidth(0, 0, 3, 2), -20);
  set(1, 1, -10), set(1, 2, -15);
  // Row 1 now adds up to 10 + 15 = 25 percent and beats the 20 percent of row 0; its absolute 100
  // does not count.
  EXPECT_EQ(table.Rows().GetCombinedBestWidth(0, 0, 3, 2), -25);
  // The merge covers the whole table, leaving row 1 and columns 1 and 2 without own cells, hence
  // the first true. The second has the merged cell take the combined width, which must be worked
  // out from the cells as they were before the merge.
  table.Rows().MergeCells(0, 0, 3, 2, true, true);
  EXPECT_EQ(table.GetCells(0, 0)->BestWidth(), -25);
}

TEST(TableRows, InsertAndDeleteCheckTheirIndexes) {
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(2, 2);
  TZTTableRows& g = table.Rows();
  // With 2 rows, index 2 would still be valid and append; 3 is the first one outside.
  EXPECT_THROW(g.InsertRowsAt(3, 1, false, -1), EZentrovaError);
  // The last argument is the row to copy from, -1 for none; row 2 does not exist here.
  EXPECT_THROW(g.InsertRowsAt(0, 1, false, 2), EZentrovaError);
  EXPECT_THROW(g.InsertColsAt(-1, 1, false, -1), EZentrovaError);
  EXPECT_THROW(g.DeleteRowsAt(2, 1, false), EZentrovaError);
  // A count that is too large is no error in itself, as the call with 5 below shows. Starting at
  // row 0, though, it would take both rows and leave the table without any.
  EXPECT_THROW(g.DeleteRowsAt(0, 3, false), EZentrovaError);
  // A count of 0 is an error too, not an empty operation.
  EXPECT_THROW(g.DeleteColsAt(0, 0, false), EZentrovaError);
  g.DeleteRowsAt(1, 5, false);  // clipped to the rows there are
  EXPECT_EQ(g.RowCount(), 1);
  ExpectSoundGrid(table);
}

// Heights are shared by the parts a delete leaves, and taken from cells shrunk from above.
TEST(TableRows, DeletingRowsSharesBestHeights) {
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(4, 2);
  TZTTableRows& g = table.Rows();
  // One column wide and four rows high; column 1 keeps its own cells, so each row still has a cell
  // starting in it.
  g.MergeCells(0, 0, 1, 4, false, false);
  g[0]->Cells(0)->SetBestHeight(100);
  // The deleted row is the one the cell starts in, so its remaining part moves up to row 0 with 3
  // of the 4 rows and the same share of the height: 100 * 3 / 4 = 75.
  g.DeleteRowsAt(0, 1, true);
  EXPECT_EQ(g[0]->Cells(0)->RowSpan(), 3);
  EXPECT_EQ(g[0]->Cells(0)->BestHeight(), 75);
  // Column 0 is already one cell, so this merge leaves rows 1 and 2 with no cell of their own and
  // has to be allowed explicitly.
  g.MergeCells(0, 1, 1, 3, true, false);
  g[0]->Cells(1)->SetBestHeight(90);
  // Row 1 lies inside both cells, which start above it and shrink from 3 rows to 2: 75 becomes 50
  // and 90 becomes 60.
  g.DeleteRowsAt(1, 1, true);
  EXPECT_EQ(g[0]->Cells(0)->BestHeight(), 50);
  EXPECT_EQ(g[0]->Cells(1)->RowSpan(), 2);
  EXPECT_EQ(g[0]->Cells(1)->BestHeight(), 60);
  ExpectSoundGrid(table);
}

// The merged cell covers rows 0 to 1 and columns 1 to 3. GetMainCell leads from any covered slot
// to the top left one, while GetCells returns null for a covered slot, so callers that may hit one
// need the former. An index outside the grid throws instead of returning null.
TEST(TableMainCell, FindsTheCoveringCellAndItsSlot) {
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(3, 4);
  table.Rows().MergeCells(0, 1, 3, 2, false, false);
  TZTTableCellData* merged = table.GetCells(0, 1);
  Integer mr = -1, mc = -1;
  EXPECT_EQ(table.Rows().GetMainCell(1, 3, mr, mc), merged);
  EXPECT_EQ(mr, 0);
  EXPECT_EQ(mc, 1);
  EXPECT_EQ(table.GetCells(1, 3), nullptr);
  EXPECT_EQ(table.Rows().GetMainCell(2, 0, mr, mc), table.GetCells(2, 0));
  EXPECT_EQ(mr, 2);
  EXPECT_EQ(mc, 0);
  EXPECT_THROW(table.Rows().GetMainCell(3, 0, mr, mc), EZentrovaError);
  EXPECT_THROW(table.Rows().GetMainCell(0, -1, mr, mc), EZentrovaError);
}

TEST(TableCell, NewTableAndCellDefaults) {
  THostDoc doc;
  // Built directly rather than through AddTable, so the values checked are those of the
  // constructor, and width and height are still 0.
  TZTTableItemInfo table(&doc);
  EXPECT_EQ(table.RowCount(), 1);
  EXPECT_EQ(table.ColCount(), 1);
  EXPECT_EQ(table.StyleNo, ztsnTable);
  EXPECT_EQ(table.Options().bits, 31);
  EXPECT_EQ(table.PrintOptions().bits, 3);
  EXPECT_EQ(table.GetWidth(nullptr), 0);
  EXPECT_EQ(table.GetHeight(nullptr), 0);
  TZTTableCellData* cell = table.GetCells(0, 0);
  // A new cell is not without items: it holds one empty text item, which HasData does not count as
  // data.
  ASSERT_EQ(cell->ItemCount(), 1);
  EXPECT_EQ(cell->GetItemStyle(0), 0);
  EXPECT_FALSE(cell->HasData(true));
  cell->SetItemTextW(0, u"x");
  EXPECT_TRUE(cell->HasData(true));
  EXPECT_EQ(cell->GetRealVAlign(), ztcTop);  // a new row is top-aligned
  // The cell has no alignment of its own and takes the row's; with the row at default as well, the
  // result is middle.
  table.Rows()[0]->SetVAlign(ztcVDefault);
  EXPECT_EQ(cell->GetRealVAlign(), ztcMiddle);
  // A grid of 0 rows must answer ColCount with 0, although there is no row to count slots in.
  TZTTableRows empty(0, 0, &doc, &table);
  EXPECT_TRUE(empty.Empty());
  EXPECT_EQ(empty.ColCount(), 0);
  // Compares addresses: the registry must return the very class object of the table item, not an
  // equal one.
  EXPECT_TRUE(FindItemClass(ztsnTable) == &TZTTableItemInfo::StaticItemClass());
}

// Transparent only when cell, table and the table's paragraph have no colour.
TEST(TableCell, ColourFallsBackToTableParagraphAndDocument) {
  THostDoc doc;
  TParaInfo* coloured = doc.sheet.ParaStyles()->Add();
  coloured->Background()->SetColor(0x00FF00);
  TZTTableItemInfo& table = doc.AddTable(1, 1);
  TZTTableCellData& cell = *table.GetCells(0, 0);
  // Neither cell nor table has been given a colour here, so this is the default of a new table.
  EXPECT_EQ(cell.GetColor(), platform::clWindow);
  table.SetColor(platform::clNone);
  EXPECT_TRUE(table.IsCellTransparent(cell));
  EXPECT_EQ(cell.GetColor(), doc.GetColor());
  doc.FormatAll();
  // Selects the green paragraph style added above. The table itself still has no colour, so the
  // cell shows the paragraph's and stops being transparent.
  table.ParaNo = 1;
  EXPECT_FALSE(table.IsCellTransparent(cell));
  EXPECT_EQ(cell.GetColor(), 0x00FF00);
  // The cell's own colour comes first, ahead of the paragraph's green that applied until now.
  cell.SetColor(0x0000FF);
  EXPECT_EQ(cell.GetColor(), 0x0000FF);
}

}  // namespace
}  // namespace zt::table_test
