// Grids that break the invariants (as a file or a faulty change may leave them): they are
// reported, never walked outside, and repaired into sound grids.
#include "tests/tables/table_test_support.h"

namespace zt::table_test {
namespace {

class TableGridCheck : public ::testing::Test {
 protected:
  void SetUp() override { NameCells(table); }
  TZTTableRows& g() { return table.Rows(); }
  // Frees the cell of a slot and leaves the slot empty.
  void Empty(Integer r, Integer c) {
    delete g()[r]->Cells(c);
    g()[r]->ClearSlot(c);
  }
  // Formatting and every walk stay inside the grid.
  void WalkEverything() {
    Integer mr = 0, mc = 0;
    for (Integer r = 0; r < g().RowCount(); ++r)
      for (Integer c = 0; c < g()[r]->SlotCount(); ++c) g().GetMainCell(r, c, mr, mc);
    doc.FormatAll();
  }
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(3, 3);
};

TEST_F(TableGridCheck, SpanBelowTheGridIsCutToTheCellsItsOwn) {
  g()[0]->Cells(0)->FRowSpan = 7;
  const auto problems = g().CheckGrid();
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.front(), "cell (0,0) spans rows below the grid");
  WalkEverything();
  EXPECT_FALSE(g().RepairGrid().empty());
  EXPECT_EQ(Dump(g()), (std::vector<std::string>{"a b c", "d e f", "g h i"}));
  ExpectSoundGrid(table);
}

TEST_F(TableGridCheck, SpanRightOfTheGridIsCutToTheGrid) {
  g()[0]->Cells(0)->FColSpan = 9;
  Empty(0, 1);
  Empty(0, 2);
  WalkEverything();
  g().RepairGrid();
  EXPECT_EQ(Dump(g()), (std::vector<std::string>{"a/1x3 . .", "d e f", "g h i"}));
  ExpectSoundGrid(table);
}

TEST_F(TableGridCheck, UncoveredSlotsAndShortRowsGetNewCells) {
  Empty(1, 1);
  g()[2]->Delete(2);
  Integer mr = 0, mc = 0;
  EXPECT_EQ(g().GetMainCell(1, 1, mr, mc), nullptr);
  EXPECT_EQ(mr, -1);
  EXPECT_EQ(mc, -1);
  WalkEverything();
  const auto repaired = g().RepairGrid();
  EXPECT_EQ(repaired, (std::vector<std::string>{"row 2 has 2 slots, row 0 has 3", "slot (1,1) is covered by no cell",
                                                "slot (2,2) is covered by no cell"}));
  EXPECT_EQ(Dump(g()), (std::vector<std::string>{"a b c", "d  f", "g h "}));
  ExpectSoundGrid(table);
}

TEST_F(TableGridCheck, OverlappingAndZeroSpansAreRepaired) {
  g()[0]->Cells(0)->FColSpan = 2;  // over b, which still holds its slot
  g()[1]->Cells(1)->FRowSpan = 0;
  WalkEverything();
  g().RepairGrid();
  EXPECT_EQ(Dump(g()), (std::vector<std::string>{"a b c", "d e f", "g h i"}));
  ExpectSoundGrid(table);
}

TEST_F(TableGridCheck, ACellHeldTwiceKeepsItsFirstSlot) {
  Empty(2, 2);
  g()[2]->SetCell(2, g()[0]->Cells(0));
  g()[0]->Cells(0)->LinkToRow(g()[0]);
  EXPECT_FALSE(g().CheckGrid().empty());
  g().RepairGrid();
  EXPECT_EQ(Dump(g()), (std::vector<std::string>{"a b c", "d e f", "g h "}));
  ExpectSoundGrid(table);
}

TEST_F(TableGridCheck, SoundGridIsLeftAlone) {
  g().MergeCells(0, 0, 2, 2, false, false);
  EXPECT_TRUE(g().RepairGrid().empty());
  EXPECT_EQ(Dump(g()), (std::vector<std::string>{"a|b|d|e/2x2 . c", ". . f", "g h i"}));
}

}  // namespace
}  // namespace zt::table_test
