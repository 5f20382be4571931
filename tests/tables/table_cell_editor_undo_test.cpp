// Undo and redo of the holding editor while a cell editor without steps of its own is open: the
// cell editor closes and the step is taken at once, before Undo or Redo returns, so that a loop
// over UndoAction that pumps no messages comes to an end.
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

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

}  // namespace
}  // namespace zt::table_test
