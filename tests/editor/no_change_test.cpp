// Commands that find nothing to change: they record no undo group, keep the redo list, leave
// Modified alone and fire no change event.
#include <gtest/gtest.h>

#include "tests/editor/edit_case_support.h"

namespace zt::edit_test {
namespace {

struct NoChangeCase {
  const char* name;
  Integer itemNo, offs;  // the caret
  std::string action;
};

class NoChangeTest : public ListCaseFixture, public ::testing::WithParamInterface<NoChangeCase> {};

TEST_P(NoChangeTest, RecordsAndAnnouncesNothing) {
  const NoChangeCase& c = GetParam();
  Para(*edit, u"ab");
  Cont(*edit, u"cd", 1);
  Para(*edit, u"ef");
  Marker(*edit);  // of a list with one level
  Cont(*edit, u"gh");
  Ready();
  // One step to redo.
  PutCaret(2, 1);
  edit->ApplyParaStyle(2);
  edit->Undo();
  ASSERT_EQ(Doc().RedoList->Count(), 1);
  const Integer undoGroups = Doc().UndoList->Count();
  edit->SetModified(false);
  edit->changes = 0;
  const std::vector<std::string> before = Dump(Doc());

  PutCaret(c.itemNo, c.offs);
  Act(c.action);
  EXPECT_EQ(Dump(Doc()), before);
  EXPECT_EQ(Doc().UndoList->Count(), undoGroups);
  EXPECT_EQ(edit->UndoAction(), ztutNone);
  EXPECT_EQ(Doc().RedoList->Count(), 1);
  EXPECT_FALSE(edit->Modified());
  EXPECT_EQ(edit->changes, 0);
}

const NoChangeCase kNoChangeCases[] = {
    {"backspace_at_the_document_start", 0, 1, "BS"},
    {"delete_at_the_document_end", 4, 3, "DEL"},
    {"levels_of_a_plain_paragraph", 0, 2, "DEEPER"},
    {"levels_of_a_marker_at_the_deepest_level", 4, 1, "DEEPER"},
    {"lists_removed_from_a_plain_paragraph", 0, 2, "NOLIST"},
    {"a_page_break_at_a_paragraph_end", 1, 3, "PAGEBREAK"},
    {"no_page_break_to_remove", 2, 1, "NOPAGEBREAK"},
    {"the_paragraph_style_it_has", 0, 2, "PARA0"},
};

INSTANTIATE_TEST_SUITE_P(Commands, NoChangeTest, ::testing::ValuesIn(kNoChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt::edit_test
