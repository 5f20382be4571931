// Undo and redo of the holding editor while a cell editor without steps of its own is open: the
// cell editor closes and the step is taken at once, before Undo or Redo returns, so that a loop
// over UndoAction that pumps no messages comes to an end. Undo and redo of what was typed in a
// cell after the cell closed lay out the table's neighbourhood only, as the full pass would.
#include <string>

#include "layout/doc_transforms.h"
#include "tables/table_inplace_edit.h"
#include "tests/editor/full_pass_check.h"
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

using edit_test::DifferenceFromFreshLoad;
using edit_test::DifferenceFromFullPass;
using edit_test::Utf8;

class CellEditorUndoTest : public TableEditorFixture {
 protected:
  Integer FirstPara() { return Doc().GetItemPara(0); }
};

TEST_F(CellEditorUndoTest, TheHoldingEditorsStepIsTakenBeforeUndoReturns) {
  PutCaret(0, 1);
  edit->ApplyParaStyle(2);
  ASSERT_EQ(FirstPara(), 2);
  table->EditCell(2, 2);
  ASSERT_NE(edit->InplaceEditor(), nullptr);
  int calls = 0;
  while (edit->UndoAction() != ztutNone && calls < 5) {
    edit->Undo();
    ++calls;
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(FirstPara(), 0);
  EXPECT_EQ(edit->InplaceEditor(), nullptr);
  table->EditCell(1, 1);
  calls = 0;
  while (edit->RedoAction() != ztutNone && calls < 5) {
    edit->Redo();
    ++calls;
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(FirstPara(), 2);
  // Nothing is left in the message queue to take a further step.
  H().Pump();
  EXPECT_EQ(FirstPara(), 2);
  EXPECT_EQ(edit->RedoAction(), ztutNone);
}

// Many paragraphs around the 3 x 3 table; the cell (1, 1) opened, `typed` typed at its start and
// the cell closed with a click on the text above the table.
class ClosedCellUndoTest : public CellEditorUndoTest {
 protected:
  void SetUp() override {
    edit_test::EditControlFixture::SetUp();
    for (int n = 0; n < 60; ++n) Doc().AddNL(u"paragraph before", 0, 0);
    AddDocument();
    for (int n = 0; n < 60; ++n) Doc().AddNL(u"paragraph after", 0, 0);
    Ready();
  }
  void TypeIntoClosedCell(const std::u16string& typed) {
    table->EditCell(1, 1);
    auto* cell = dynamic_cast<TZTTableInplaceEdit*>(edit->InplaceEditor());
    ASSERT_NE(cell, nullptr);
    SetSelectionBounds(cell->EditData(), 0, cell->EditData().GetOffsBeforeItem(0), 0,
                       cell->EditData().GetOffsBeforeItem(0));
    Type(typed);
    const Integer above = table->GetMyItemNo() - 2;
    Integer x = 0, y = 0;
    ASSERT_TRUE(GetItemClientCoords(Doc(), above, x, y));
    H().Click(platform::mbLeft, edit->ClientToScreen({5, y + 3}));
    H().Pump();
    ASSERT_EQ(edit->InplaceEditor(), nullptr);
    ASSERT_EQ(CellText(), Utf8(typed) + "e");
  }
  // Also while the cell is open, when its items are in its editor.
  std::string CellText() { return Utf8(table->GetCells(1, 1)->GetZTData()->GetItemTextW(0)); }
  // Undo or Redo of the holding editor lays out at most `paras` paragraphs, in no full pass, and
  // leaves the layout the full pass makes.
  void ExpectLocalStep(bool redo, int paras) {
    edit->Log().laidOutParas = edit->Log().fullFormats = 0;
    redo ? edit->Redo() : edit->Undo();
    H().Pump();
    EXPECT_LE(edit->Log().laidOutParas, paras);
    EXPECT_EQ(edit->Log().fullFormats, 0);
    EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
    EXPECT_EQ(DifferenceFromFreshLoad(*edit), "");
  }
};

// The table's paragraph and those beside it are laid out, of the 123 the document has.
TEST_F(ClosedCellUndoTest, UndoAndRedoOfACellEditLayOutTheTableAndNotTheWholeDocument) {
  TypeIntoClosedCell(u"x");
  ExpectLocalStep(false, 6);
  EXPECT_EQ(CellText(), "e");
  PutCaret(0, 1);
  ExpectLocalStep(true, 6);
  EXPECT_EQ(CellText(), "xe");
}

// A word wider than the window typed into the cell widened the document: its undo narrows it
// again and its redo widens it, as the full pass lays them out.
TEST_F(ClosedCellUndoTest, UndoOfAWordWiderThanTheWindowNarrowsTheDocumentAsTheFullPass) {
  const Integer width = Doc().DocumentWidth;
  TypeIntoClosedCell(std::u16string(60, u'w'));
  ASSERT_GT(Doc().DocumentWidth, width);
  edit->Undo();
  H().Pump();
  EXPECT_EQ(CellText(), "e");
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
  EXPECT_EQ(Doc().DocumentWidth, width);
  PutCaret(0, 1);
  edit->Redo();
  H().Pump();
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
  EXPECT_EQ(DifferenceFromFreshLoad(*edit), "");
}

// A word of the text after the table moved with the mouse into a closed cell: one Undo takes it
// out of the cell and puts it back in the text (the text's part first, then the cell's, which
// opens the cell over the table as the text's part left it), laying out the table's
// neighbourhood only.
TEST_F(ClosedCellUndoTest, UndoOfAMoveIntoAClosedCellLaysOutTheTableAndNotTheWholeDocument) {
  const Integer after = table->GetMyItemNo() + 2;
  SetSelectionBounds(Doc(), after, 1, after, 10);
  Integer x = 0, y = 0, cx = 0, cy = 0;
  ASSERT_TRUE(GetItemClientCoords(Doc(), after, x, y));
  ASSERT_TRUE(GetItemClientCoords(*table->GetCells(1, 1), 0, cx, cy));
  ASSERT_TRUE(MouseDrag(edit->ClientToScreen({x + 20, y + 4}), edit->ClientToScreen({cx + 5, cy + 4}), false));
  ASSERT_EQ(Utf8(Doc().GetItemTextW(after)), " after");
  const std::string moved = CellText();
  ASSERT_NE(moved.find("paragraph"), std::string::npos);
  ExpectLocalStep(false, 8);
  EXPECT_EQ(Utf8(Doc().GetItemTextW(after)), "paragraph after");
  EXPECT_EQ(CellText(), "e");
  PutCaret(0, 1);
  ExpectLocalStep(true, 8);
  EXPECT_EQ(CellText(), moved);
}

}  // namespace
}  // namespace zt::table_test
