// What an edit in an open cell lays out: the cell's own lines and the rows below it, moved by
// its new height. The other cells keep their lines while the table keeps its columns, and are
// laid out again when the columns change; the table's geometry is always that of a whole pass
// over the same text, also after Undo and Redo of the edit once the cell closed.
#include <memory>
#include <string>
#include <vector>

#include "layout/selection.h"
#include "tables/table_cell.h"
#include "tables/table_inplace_edit.h"
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

using TOpenCellCountingGI = TWordCountingGI<edit_test::TFixedAdvanceGI>;

TZTStyleClasses OpenCellCountingClasses(TOpenCellCountingGI*& gi) {
  TZTStyleClasses classes;
  auto counting = std::make_unique<TOpenCellCountingGI>();
  gi = counting.get();
  classes.graphicInterface = std::move(counting);
  return classes;
}

// Column widths, row heights and starts, and the table's size.
struct TOpenCellGeometry {
  std::vector<Integer> cols, rows, rowStarts;
  Integer width = 0, height = 0;
  bool operator==(const TOpenCellGeometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TOpenCellGeometry& g) {
  auto list = [&](const std::vector<Integer>& v) {
    for (Integer x : v) out << ' ' << x;
  };
  out << "cols";
  list(g.cols);
  out << ", rows";
  list(g.rows);
  out << ", row starts";
  list(g.rowStarts);
  return out << ", " << g.width << " x " << g.height;
}

class OpenCellLayoutTest : public TableEditorFixture {
 protected:
  void SetUp() override {
    edit_test::EditControlFixture::SetUp();
    edit->SetStyle(&counting);
    AddDocument();
    // Words of their own in the cells that are not edited, and a cell of two short words.
    for (Integer r = 0; r < 3; ++r)
      for (Integer c = 0; c < 3; ++c) SetText(*table->GetCells(r, c), u"kept");
    SetText(*table->GetCells(1, 0), u"ab cd");
    Ready();
  }
  TOpenCellGeometry Geometry() const {
    const TZTTableItemFormattingInfo& f = table->Fmt;
    return {f.ColWidths.Values(), f.RowHeights.Values(), f.RowStarts.Values(), f.FWidth, f.FHeight};
  }
  // The geometry a whole pass gives the same text (an open cell stays open).
  TOpenCellGeometry WholePass() {
    table->Changed();
    edit->Format();
    H().Pump();
    return Geometry();
  }
  TZTTableInplaceEdit& Open(Integer row, Integer col) {
    table->EditCell(row, col);
    Integer r = -1, c = -1;
    TZTTableInplaceEdit* editor = table->GetEditedCell(r, c);
    EXPECT_NE(editor, nullptr);
    TZTEditZTData& data = editor->EditData();
    const Integer last = data.ItemCount() - 1;
    SetSelectionBounds(data, last, data.GetOffsAfterItem(last), last, data.GetOffsAfterItem(last));
    H().Pump();
    return *editor;
  }
  // Types the letters of text one by one until the open cell's document grows; false when it
  // never does.
  bool TypeUntilTaller(TZTTableInplaceEdit& editor, const std::u16string& text) {
    const Integer height = editor.EditData().DocumentHeight;
    for (char16_t c : text) {
      Type(std::u16string(1, c));
      if (editor.EditData().DocumentHeight > height) return true;
    }
    return false;
  }
  void Cell(Integer row, Integer col, TZTHTMLLength bestWidth) { table->GetCells(row, col)->SetBestWidth(bestWidth); }

  TOpenCellCountingGI* gi = nullptr;
  edit_test::TFixedStyle counting{OpenCellCountingClasses(gi)};
};

// The letter that wraps the open cell's line measures and lays out no other cell: the rows
// below move down by the new line.
TEST_F(OpenCellLayoutTest, ALetterThatWrapsLaysOutTheCellAloneAndMovesTheRowsBelow) {
  TZTTableInplaceEdit& editor = Open(1, 0);
  const TOpenCellGeometry before = Geometry();
  gi->word = u"kept";
  gi->calls = 0;
  ASSERT_TRUE(TypeUntilTaller(editor, u" ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab"));
  EXPECT_EQ(gi->calls, 0);
  const TOpenCellGeometry after = Geometry();
  EXPECT_EQ(after.cols, before.cols);
  ASSERT_EQ(after.rows.size(), 3u);
  const Integer grown = after.rows[1] - before.rows[1];
  EXPECT_GT(grown, 0);
  EXPECT_EQ(after.rowStarts[2], before.rowStarts[2] + grown);
  EXPECT_EQ(after.height, before.height + grown);
  EXPECT_EQ(after, WholePass());
}

// A wider word in the open cell of a table of fixed column widths keeps the columns: the rows
// are placed again, as a whole pass places them.
TEST_F(OpenCellLayoutTest, AWiderWordUnderFixedColumnsKeepsThemAndPlacesTheRows) {
  for (Integer r = 0; r < 3; ++r)
    for (Integer c = 0; c < 3; ++c) Cell(r, c, 110);
  table->Changed();
  edit->Format();
  TZTTableInplaceEdit& editor = Open(1, 0);
  const TOpenCellGeometry before = Geometry();
  ASSERT_TRUE(TypeUntilTaller(editor, u" abcdefg abcdefg abcdefg abcdefg abcdefg abcdefg abcdefg"));
  const TOpenCellGeometry after = Geometry();
  EXPECT_EQ(after.cols, before.cols);
  EXPECT_GT(after.height, before.height);
  EXPECT_EQ(after, WholePass());
}

// A wider word in the open cell of a table that shares its width among its columns by their
// content moves the columns: every cell is laid out at its new width, as a whole pass lays it
// out.
TEST_F(OpenCellLayoutTest, AWiderWordThatMovesTheColumnsLaysOutEveryCell) {
  Open(1, 0);
  const TOpenCellGeometry before = Geometry();
  gi->word = u"kept";
  gi->calls = 0;
  Type(u" abcdefghijklmnopqrstu");
  EXPECT_GT(gi->calls, 0);
  const TOpenCellGeometry after = Geometry();
  EXPECT_NE(after.cols, before.cols);
  EXPECT_EQ(after, WholePass());
}

// Typing that wrapped twice and Enter in a cell, undone and redone in the holding editor after
// the cell closed: each step gives the table the geometry a whole pass gives it.
TEST_F(OpenCellLayoutTest, UndoAndRedoOfTypingAndEnterInAClosedCellPlaceTheRowsAsAWholePass) {
  const TOpenCellGeometry original = Geometry();
  TZTTableInplaceEdit& editor = Open(1, 0);
  ASSERT_TRUE(TypeUntilTaller(editor, u" ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab"));
  ASSERT_TRUE(TypeUntilTaller(editor, u" cd cd cd cd cd cd cd cd cd cd cd cd cd cd cd cd cd cd cd cd"));
  Press(platform::VK_RETURN);
  table->DestroyInplace(true);
  PutCaret(2, Doc().GetOffsBeforeItem(2));
  H().Pump();
  const TOpenCellGeometry edited = Geometry();
  EXPECT_GT(edited.height, original.height);

  edit->Undo();
  H().Pump();
  const TOpenCellGeometry undone = Geometry();
  EXPECT_EQ(undone, original);
  EXPECT_EQ(undone, WholePass());

  table->DestroyInplace(true);
  PutCaret(2, Doc().GetOffsBeforeItem(2));
  edit->Redo();
  H().Pump();
  const TOpenCellGeometry redone = Geometry();
  EXPECT_EQ(redone, edited);
  EXPECT_EQ(redone, WholePass());
}

// The holding editor's Undo and Redo of typing and Enter in a closed cell hand the cell's
// keystrokes back one by one and have the table follow the cell: the editor is painted once for
// each of them, when it is done.
TEST_F(OpenCellLayoutTest, UndoAndRedoOfAClosedCellsTypingPaintTheEditorOnce) {
  Open(1, 0);
  Type(u" ab ab ab ab ab ab");
  Press(platform::VK_RETURN);
  table->DestroyInplace(true);
  PutCaret(2, Doc().GetOffsBeforeItem(2));
  H().Pump();
  int paints = 0;
  edit->OnPaint = [&](TCustomZentrova*, TCanvas*, bool) { ++paints; };
  edit->Undo();
  H().Pump();
  EXPECT_EQ(paints, 1);
  Integer row = -1, col = -1;
  TZTTableInplaceEdit* reopened = table->GetEditedCell(row, col);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(CellText(*reopened->ZTData), "ab cd");

  table->DestroyInplace(true);
  PutCaret(2, Doc().GetOffsBeforeItem(2));
  H().Pump();
  paints = 0;
  edit->Redo();
  H().Pump();
  EXPECT_EQ(paints, 1);
}

}  // namespace
}  // namespace zt::table_test
