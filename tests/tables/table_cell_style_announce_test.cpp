// Style commands of the holding editor whose only change lands in the cells of a table: the
// change is announced (Modified, the redo list cleared, the change event) and the table is laid
// out again to its new height, as a full formatting pass lays it out.
#include "foundation/styles/para_styles.h"
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

struct StyleCommandCase {
  const char* name;
  std::function<void(TCustomZentrovaEdit&, Integer bigText, Integer bigPara)> command;
};

class TableCellStyleAnnounceTest : public TableEditorFixture,
                                   public ::testing::WithParamInterface<StyleCommandCase> {
 protected:
  Integer TableHeight() { return Doc().DrawItems[table->DrawItemNo]->Height; }
};

TEST_P(TableCellStyleAnnounceTest, ChangesOnlyInCellsAreAnnouncedAndLaidOut) {
  // A tall text style and a paragraph style with space above: the text around the table has
  // them already, the cells do not.
  TFontInfo* big = style.TextStyles()->Add();
  big->SetUnicode(true);
  big->SetSize(30);
  const Integer bigText = style.TextStyles()->Count() - 1;
  style.ParaStyles()->Add()->SetSpaceBefore(20);
  const Integer bigPara = style.ParaStyles()->Count() - 1;
  for (Integer i = 0; i < Doc().ItemCount(); ++i) {
    if (Doc().GetItem(i)->StyleNo >= 0) Doc().GetItem(i)->StyleNo = bigText;
    Doc().GetItem(i)->ParaNo = bigPara;
  }
  edit->Format();
  // One step to redo.
  PutCaret(0, 1);
  edit->ApplyParaStyle(0);
  edit->Undo();
  ASSERT_EQ(Doc().RedoList->Count(), 1);
  edit->SetModified(false);
  edit->changes = 0;
  const Integer heightBefore = TableHeight();

  DoSetSelectionBounds(Doc(), 0, 1, Doc().ItemCount() - 1, Doc().GetOffsAfterItem(Doc().ItemCount() - 1));
  GetParam().command(*edit, bigText, bigPara);
  EXPECT_TRUE(edit->Modified());
  EXPECT_EQ(edit->changes, 1);
  EXPECT_EQ(Doc().RedoList->Count(), 0);
  EXPECT_EQ(Doc().UndoList->Count(), 1);
  const Integer laidOut = TableHeight();
  EXPECT_GT(laidOut, heightBefore);
  edit->Format();
  EXPECT_EQ(laidOut, TableHeight());
  edit->Undo();
  EXPECT_EQ(TableHeight(), heightBefore);
}

const StyleCommandCase kStyleCommands[] = {
    {"a_text_style", [](TCustomZentrovaEdit& e, Integer text, Integer) { e.ApplyTextStyle(text); }},
    {"a_paragraph_style", [](TCustomZentrovaEdit& e, Integer, Integer para) { e.ApplyParaStyle(para); }},
};

INSTANTIATE_TEST_SUITE_P(Commands, TableCellStyleAnnounceTest, ::testing::ValuesIn(kStyleCommands),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt::table_test
