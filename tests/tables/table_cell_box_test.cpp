// The box a cell's border is drawn around, with cell borders, paddings and spacings: the cell's
// content height plus its two paddings inside, the border outside; also while the cell is edited
// in its editor, whose document counts the paddings as its margins.
#include <random>

#include "layout/doc_transforms.h"
#include "platform/ui/form_render.h"
#include "tables/table_inplace_edit.h"
#include "tests/tables/table_editing_support.h"
#include "tests/tables/table_paint_support.h"

namespace zt::table_test {
namespace {

constexpr Integer kVPad = 5, kBorder = 3, kVSpacing = 4;

class CellBoxTest : public TableEditorFixture {
 protected:
  void SetUp() override {
    TableEditorFixture::SetUp();
    table->SetCellVPadding(kVPad);
    table->SetCellHPadding(4);
    table->SetCellBorderWidth(kBorder);
    table->SetCellVSpacing(kVSpacing);
    table->SetBorderWidth(2);
    table->SetCellBorderStyle(zttbColor);
    table->SetCellBorderColor(platform::clRed);
    table->Changed();
    edit->Format();
  }
  // The drawn height of the border box of the cell at `row` (the only cell starting there in its
  // column), from the first line of its top border to the last of its bottom border, in a
  // rendering of the editor: the red runs down the middle of the cell's column.
  Integer DrawnHeight(const TZTTableCellData& cell, Integer row) {
    Integer left = 0, top = 0;
    EXPECT_TRUE(GetItemCoords(Doc(), table->GetMyItemNo(), left, top));
    platform::TBitmap shot;
    platform::RenderControl(*edit, shot);
    const Integer x = left + cell.Left() + cell.Width() / 2;
    std::vector<std::pair<Integer, Integer>> runs;
    for (Integer y = 0; y < shot.Height(); ++y)
      if (shot.GetPixel(x, y) == RGBOf(platform::clRed)) {
        if (runs.empty() || runs.back().second != y - 1) runs.push_back({y, y});
        runs.back().second = y;
      }
    const std::size_t topRun = 2 * static_cast<std::size_t>(row);
    if (runs.size() < topRun + 2) return -1;
    return runs[topRun + 1].second - runs[topRun].first + 1;
  }
  // Closes the open cell editor: the table is as tall, row for row, as it was with it open.
  void CloseKeepingTheRows() {
    const Integer openHeight = table->Fmt.FHeight;
    const std::vector<Integer> openRows = table->Fmt.RowHeights.Values();
    table->DestroyInplace(true);
    H().Pump();
    EXPECT_EQ(table->Fmt.FHeight, openHeight);
    EXPECT_EQ(table->Fmt.RowHeights.Values(), openRows);
  }
  // The height a cell's border box has for `lines` lines of the fixture's font.
  Integer Expected(Integer lines) { return lines * LineHeight() + 2 * kVPad + 2 * kBorder; }
  Integer LineHeight() { return table->GetCells(0, 2)->DocumentHeight; }
};

// A cell edited in place keeps the box it has when closed: typing a letter leaves it, a second
// line makes it one line taller, and the table is as tall as when the cell is closed again. Also
// for a cell merged over two rows whose lines make the rows grow.
TEST_F(CellBoxTest, AnEditedCellsBorderBoxIsItsContentAndPaddings) {
  struct TCase {
    const char* name;
    bool merged;  // column 0's cells of rows 1 and 2 merged
    Integer row, col, newLines;
  };
  const TCase cases[] = {
      {"a single cell", false, 1, 1, 1},
      {"a cell merged over two rows", true, 1, 0, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.merged) {
      table->MergeCells(1, 0, 1, 2, true);
      SetText(*table->GetCells(1, 0), u"d");
      table->Changed();
      edit->Format();
    }
    TZTTableCellData& cell = *table->GetCells(c.row, c.col);
    const Integer closedHeight = table->Fmt.FHeight;
    EXPECT_EQ(DrawnHeight(cell, c.row), c.merged ? cell.Height() + 2 * kBorder : Expected(1));

    table->EditCell(c.row, c.col);
    H().Pump();
    Type(u"X");
    EXPECT_EQ(table->Fmt.FHeight, closedHeight);
    if (!c.merged) {
      EXPECT_EQ(DrawnHeight(cell, c.row), Expected(1));
    }
    for (Integer l = 0; l < c.newLines; ++l) {
      Press(platform::VK_RETURN);
      Type(u"Y");
    }
    const Integer lines = 1 + c.newLines;
    EXPECT_EQ(DrawnHeight(cell, c.row), Expected(lines));
    CloseKeepingTheRows();
    EXPECT_EQ(DrawnHeight(cell, c.row), Expected(lines));
  }
}

// Seeded random edits in cells of tables with other paddings, borders, spacings and merged
// cells: after each edit the table is as tall, row for row, with the cell open as with the same
// text once it closed, and the edited cell's box holds its lines and both paddings. (The edits
// keep every word's width: a wider word widens the column while the cell is open.)
TEST_F(CellBoxTest, EditsInCellsOfAnyPaddingsLeaveTheRowsAsTheClosedCellsMakeThem) {
  std::mt19937 random(5103);
  auto pick = [&](Integer n) { return static_cast<Integer>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    table->SetCellVPadding(pick(8));
    table->SetCellHPadding(pick(8));
    table->SetCellBorderWidth(pick(4));
    table->SetCellVSpacing(pick(5));
    if (pick(4) == 0) {
      const Integer r = pick(2), c = pick(3);
      if (table->CanMergeCells(r, c, 1, 2, true)) table->MergeCells(r, c, 1, 2, true);
    }
    table->Changed();
    edit->Format();
    Integer mr = pick(3), mc = pick(3);
    if (!table->Rows().GetMainCell(mr, mc, mr, mc)) continue;
    table->EditCell(mr, mc);
    H().Pump();
    Integer editedRow = -1, editedCol = -1;
    TZTTableInplaceEdit* editor = table->GetEditedCell(editedRow, editedCol);
    ASSERT_NE(editor, nullptr);
    std::string keys;
    for (Integer n = 1 + pick(4); n > 0; --n) {
      switch (pick(3)) {
        case 0: Press(platform::VK_RETURN); keys += " enter"; break;
        case 1: Press(platform::VK_RETURN); Press(platform::VK_BACK); keys += " enter back"; break;
        default: Type(u" x "); keys += " x"; break;
      }
    }
    SCOPED_TRACE("cell " + std::to_string(mr) + "," + std::to_string(mc) + keys);
    TZTTableCellData& cell = *table->GetCells(mr, mc);
    EXPECT_GE(cell.Height(), editor->EditData().DocumentHeight);
    CloseKeepingTheRows();
    EXPECT_GE(cell.Height(), cell.DocumentHeight + 2 * table->CellVPadding());
  }
}

}  // namespace
}  // namespace zt::table_test
